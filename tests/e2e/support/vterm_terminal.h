// Runs the built program in a terminal emulator: a pseudo-terminal of a given
// size whose output a libvterm screen parses, so tests read what a user would
// see (characters and colours) and type as a terminal would send keys.
// Every wait is for a state of the screen (or of the program) and has a time
// limit; when the limit passes, the failure says what was awaited and shows
// the screen. The child is killed when the terminal goes.
#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_rig.h"

struct VTerm;
struct VTermScreen;

namespace spokepad::e2e {

// The bytes an xterm sends for named keys (cursor keys in application mode,
// which curses turns on).
namespace xterm {
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kEscape = "\x1b";
inline constexpr std::string_view kTab = "\t";
inline constexpr std::string_view kBackspace = "\x7f";
inline constexpr std::string_view kUp = "\x1bOA";
inline constexpr std::string_view kDown = "\x1bOB";
inline constexpr std::string_view kRight = "\x1bOC";
inline constexpr std::string_view kLeft = "\x1bOD";
inline constexpr std::string_view kHome = "\x1bOH";
inline constexpr std::string_view kEnd = "\x1bOF";
inline constexpr std::string_view kPgUp = "\x1b[5~";
inline constexpr std::string_view kPgDn = "\x1b[6~";
inline constexpr std::string_view kIns = "\x1b[2~";
inline constexpr std::string_view kDel = "\x1b[3~";
// F1 to F10.
std::string_view FunctionKey(int n);
// A left-button press and release at 1-based cell (col, row), SGR encoding.
std::string MouseClick(int col, int row);
}  // namespace xterm

// One cell as shown: the character and its colours as PC colour numbers
// (0 black, 1 blue, 2 green ... 14 yellow, 15 white). The terminal's default
// colours count as 7 on 0; colours outside the 16 give -1.
struct ShownCell {
  char32_t ch = U' ';
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool reverse = false;
  bool ownColours = false;  // the program set a colour (not the terminal's default)
};

// How long a wait lasts at most unless told: far beyond what any screen takes
// on a loaded machine, so that only a real fault reaches it.
inline constexpr int kWaitLimitMs = 10000;

struct ExitStatus {
  bool exited = false;  // ended normally with `code`
  int code = -1;
  bool signaled = false;  // ended by signal `signal`
  int signal = 0;
};

class VtermTerminal {
 public:
  struct Options {
    int cols = 80;
    int rows = 25;
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";
    // Data files to put in the program's folder before it starts.
    std::vector<std::pair<std::string, std::string>> files;
    // "YYYY-MM-DD": the program's clock starts at 10:00 of that day (UTC)
    // instead of now, for tests that depend on today's date. Empty: the
    // real clock.
    std::string today;
    // More environment for the program (NAME=value), and TERM left unset
    // instead of set to `term`.
    std::vector<std::string> environment;
    bool unsetTerm = false;
    // The program's data folder when it is not the terminal's own (given
    // with --data-dir).
    std::filesystem::path dataDir;
    // The program's command line after its name (and --data-dir), as for a
    // command run in the terminal; empty: the program itself.
    std::vector<std::string> arguments;
    // Run as this user and group (with no other groups) when the tests run
    // as root, whom permission bits do not stop; 0: as the tests run.
    uid_t asUser = 0;
    // Carries out the program's window-size requests (CSI 8 ; rows ; cols t)
    // as a terminal that allows them does; otherwise they are ignored, as
    // libvterm does.
    bool grantsSizeRequests = false;

    static Options OfSize(int cols, int rows) {
      Options options;
      options.cols = cols;
      options.rows = rows;
      return options;
    }
  };

  VtermTerminal();
  explicit VtermTerminal(Options options);
  ~VtermTerminal();
  VtermTerminal(const VtermTerminal&) = delete;
  VtermTerminal& operator=(const VtermTerminal&) = delete;

  // The program's current directory (its data folder).
  const std::filesystem::path& DataDir() const { return dir_.path(); }

  // Typing.
  void SendKeys(std::string_view bytes);
  void Type(std::string_view text) { SendKeys(text); }
  void PressF(int n) { SendKeys(xterm::FunctionKey(n)); }
  // Escape alone, with a pause after it so that what follows is not taken
  // as part of an escape sequence.
  void PressEscape();
  void Click(int col, int row) { SendKeys(xterm::MouseClick(col, row)); }

  // Reads output for `ms` milliseconds (or until the program ends).
  void Pump(int ms);
  // Reads the program's output until `done` holds. A failure, when the
  // limit passes first, names `what` and shows the screen.
  ::testing::AssertionResult WaitFor(std::string_view what, const std::function<bool()>& done,
                                     int limitMs = kWaitLimitMs);
  ::testing::AssertionResult WaitUntil(const std::function<bool()>& done,
                                       int limitMs = kWaitLimitMs) {
    return WaitFor("the awaited screen", done, limitMs);
  }
  // Until `text` appears anywhere on the screen (UTF-8).
  ::testing::AssertionResult WaitForText(std::string_view text, int limitMs = kWaitLimitMs);
  // Until `text` appears on 1-based `row`.
  ::testing::AssertionResult WaitForTextOnRow(int row, std::string_view text,
                                              int limitMs = kWaitLimitMs);
  // Until `text` is nowhere on the screen.
  ::testing::AssertionResult WaitForTextGone(std::string_view text, int limitMs = kWaitLimitMs);

  // The screen (1-based). Row text is UTF-8, one character per cell.
  std::string RowText(int row) const;
  std::string RowText(int row, int fromCol, int toCol) const;
  ShownCell CellAt(int col, int row) const;
  std::string ScreenText() const;  // all rows, for failure messages
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  bool CursorVisible() const { return cursorVisible_; }
  // Where the cursor stands (1-based), shown or not.
  int CursorRow() const;
  int CursorCol() const;
  // The colours of what would be written next are the terminal's defaults
  // (after an attribute reset).
  bool PenHasDefaultColours() const;
  bool AltScreen() const { return altScreen_; }
  int MouseMode() const { return mouseMode_; }
  int Bells() const { return bells_; }
  // Every byte the program wrote so far.
  const std::string& Output() const { return output_; }

  // Changes the terminal size as a window manager would (the program gets
  // SIGWINCH).
  void Resize(int cols, int rows);
  void Signal(int sig);

  bool Running();
  // The program's process id.
  pid_t Pid() const { return child_; }
  // Waits for the program to end; nothing when it is still running then.
  std::optional<ExitStatus> WaitForExit(int timeoutMs = 15000);

  // Empty when the terminal is as a shell needs it after the program ended:
  // line mode with echo, cursor shown, main screen, no mouse reports.
  // Otherwise says what is wrong.
  std::string TerminalProblems() const;

 private:
  void Start(const Options& options);
  void Feed(const char* bytes, size_t length);
  void GrantSizeRequests();
  bool ReadOnce(int waitMs);
  void Reap(bool block);

  friend struct VtermCallbacks;

  test::TempDir dir_;
  int master_ = -1;
  pid_t child_ = -1;
  std::optional<ExitStatus> exit_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int cols_ = 80;
  int rows_ = 25;
  bool cursorVisible_ = true;
  bool altScreen_ = false;
  int mouseMode_ = 0;
  int bells_ = 0;
  std::string output_;
  std::string pendingModes_;
  bool grantsSizeRequests_ = false;
  size_t sizeRequestsSeen_ = 0;  // where in output_ the next one is looked for
};

}  // namespace spokepad::e2e
