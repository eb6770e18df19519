/*
 * Starts the program on a pseudo-terminal, mirrors what it writes on a libvterm screen and lets
 * tests read that screen and type into it. ReadOnce takes one chunk from the master side and hands
 * it to Feed, which keeps the raw bytes and passes them on to libvterm; libvterm's callbacks set
 * the cursor, alternate-screen, mouse and bell fields. Pump, the waits and SendKeys call ReadOnce,
 * while the cell, row and cursor getters show just what has been fed by then. Reap stores the exit
 * status in exit_, and whatever signals the child looks there first, because a collected process
 * id may belong to another process.
 */
#include "e2e/support/vterm_terminal.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "e2e/support/environment.h"
#include "e2e/support/polling_and_quoting.h"
#include "platform/pc_palette.h"
#include "support/utf8_of.h"
#include "terminal/colour_mapping.h"

extern char** environ;

namespace spokepad::e2e {
namespace {

// The terminal's colour numbers run black, red, green, yellow, blue,
// magenta, cyan, white; the PC's black, blue, green, cyan, red, magenta,
// brown, grey.
constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Variables that would make the program think it runs somewhere else.
bool InheritedVariable(std::string_view entry) {
  // The names end in "=", so a prefix match takes whole names: "TERM=xterm" goes, while "TERMCAP="
  // stays.
  static constexpr std::string_view kDropped[] = {"TERM=",
                                                  "LANG=",
                                                  "LANGUAGE=",
                                                  "COLUMNS=",
                                                  "LINES=",
                                                  "TMUX=",
                                                  "STY=",
                                                  "KITTY_WINDOW_ID=",
                                                  "TERM_PROGRAM=",
                                                  "COLORTERM=",
                                                  "VTE_VERSION=",
                                                  "WEZTERM_EXECUTABLE=",
                                                  "KONSOLE_VERSION=",
                                                  "ESCDELAY=",
                                                  "TERMINFO="};
  // The whole locale family goes, whatever follows the prefix; Start then sets LANG and LC_ALL
  // itself, so the program's locale does not depend on the machine.
  if (entry.substr(0, 3) == "LC_") return false;
  for (std::string_view dropped : kDropped) {
    if (entry.substr(0, dropped.size()) == dropped) return false;
  }
  return true;
}

// Variables a fixed date replaces.
bool ClockVariable(std::string_view entry) {
  // "FAKETIME" has no "=", so it also takes FAKETIME_DONT_FAKE_MONOTONIC and its like. Left in,
  // the old entries would stand before the new ones, and getenv gives the first match.
  for (std::string_view name : {"LD_PRELOAD=", "FAKETIME", "TZ=", "ASAN_OPTIONS="}) {
    if (entry.substr(0, name.size()) == name) return true;
  }
  return false;
}

// The program's clock starts at 10:00 UTC of `day` ("YYYY-MM-DD") and runs
// on from there: libfaketime, preloaded, answers its calls for the time of
// day; the monotonic clock its waits use is left alone. The sanitizers'
// runtime would refuse a library loaded ahead of it, so they are told that
// this one is meant.
std::vector<std::string> FixedDateVariables(const std::string& day) {
  // The length is tested first, which keeps day[4] and day[7] in range. Just the shape is checked,
  // not whether the calendar has such a day.
  const bool wellFormed =
      day.size() == 10 && day[4] == '-' && day[7] == '-' &&
      std::all_of(day.begin(), day.end(), [](char c) { return std::isdigit(c) || c == '-'; });
  if (!wellFormed) throw std::invalid_argument("a fixed date is YYYY-MM-DD, not " + day);
  // This reads the test process's own environment, so the options Start filters out survive:
  // "detect_leaks=0" becomes "detect_leaks=0:verify_asan_link_order=0".
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The "@" gives libfaketime a starting time that runs on; without it the clock would stand
  // still. TZ=UTC0 makes the 10:00 a UTC time, since libfaketime reads it as local time.
  return {std::string("LD_PRELOAD=") + SPOKEPAD_FAKETIME_LIBRARY, "FAKETIME=@" + day + " 10:00:00",
          "FAKETIME_DONT_FAKE_MONOTONIC=1", "TZ=UTC0",
          std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
              "verify_asan_link_order=0"};
}

}  // namespace

namespace xterm {

// The table starts at F1, so F6 is kKeys[5], "\x1b[17~". The numbers skip 16, which is why the
// sequences are listed and not computed.
std::string_view FunctionKey(int n) {
  static constexpr std::string_view kKeys[] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",
                                               "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                                               "\x1b[20~", "\x1b[21~"};
  if (n < 1 || n > 10) throw std::out_of_range("function keys run from F1 to F10");
  return kKeys[n - 1];
}

// Button 0 is the left one, and the last letter tells press (M) from release (m): a click at
// column 5, row 3 is "\x1b[<0;5;3M\x1b[<0;5;3m".
std::string MouseClick(int col, int row) {
  std::string at = std::to_string(col) + ";" + std::to_string(row);
  return "\x1b[<0;" + at + "M" + "\x1b[<0;" + at + "m";
}

}  // namespace xterm

// Static functions with the signatures libvterm's C interface wants. `user` is the VtermTerminal
// that Start registered; the class cannot be copied, so that pointer holds as long as the emulator
// does.
struct VtermCallbacks {
  // Returning 1 accepts the change. After a 0 libvterm would not take the new value into its own
  // state, so unhandled properties are accepted too.
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<VtermTerminal*>(user);
    switch (prop) {
      case VTERM_PROP_CURSORVISIBLE:
        self->cursorVisible_ = value->boolean;
        break;
      case VTERM_PROP_ALTSCREEN:
        self->altScreen_ = value->boolean;
        break;
      case VTERM_PROP_MOUSE:
        self->mouseMode_ = value->number;
        break;
      default:
        break;
    }
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<VtermTerminal*>(user)->bells_;
    return 1;
  }
  // Answers to the program's queries (device attributes, cursor position).
  static void Output(const char* bytes, size_t length, void* user) {
    auto* self = static_cast<VtermTerminal*>(user);
    // The reset in Start runs before there is a pty, when master_ is still -1.
    if (self->master_ < 0) return;
    while (length > 0) {
      ssize_t n = write(self->master_, bytes, length);
      if (n <= 0) {
        // An interrupted write is tried again; other failures end the answer there, so a callback
        // inside Feed does not block.
        if (n < 0 && errno == EINTR) continue;
        return;
      }
      bytes += n;
      length -= static_cast<size_t>(n);
    }
  }
};

VtermTerminal::VtermTerminal() : VtermTerminal(Options{}) {}

VtermTerminal::VtermTerminal(Options options) {
  Start(options);
}

// Files, emulator, environment and arguments are all ready before the fork. The child then has
// little more to do than make system calls before it becomes the program.
void VtermTerminal::Start(const Options& options) {
  cols_ = options.cols;
  rows_ = options.rows;
  for (const auto& [name, bytes] : options.files) {
    std::ofstream file(dir_.path() / name, std::ios::binary);
    file << bytes;
  }

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &VtermCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vt_);
  // Static because libvterm keeps the pointer and not a copy; a local table would be gone when
  // Start returns.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = &VtermCallbacks::SetTermProp;
    c.bell = &VtermCallbacks::Bell;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Without a second buffer libvterm refuses the switch to the alternate screen, and altScreen_
  // would stay false.
  vterm_screen_enable_altscreen(screen_, 1);
  // libvterm needs a reset before its first input. It comes after the callbacks are set, so they
  // hear of the starting values.
  vterm_screen_reset(screen_, 1);

  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!InheritedVariable(*entry)) continue;
    // Without a fixed date these are inherited as they are, the sanitizers' options among them.
    if (!options.today.empty() && ClockVariable(*entry)) continue;
    environment.emplace_back(*entry);
  }
  if (!options.today.empty()) {
    for (std::string& variable : FixedDateVariables(options.today)) environment.push_back(variable);
  }
  // The inherited TERM was dropped above, so adding none leaves it unset.
  if (!options.unsetTerm) environment.push_back("TERM=" + options.term);
  environment.push_back("LANG=" + options.locale);
  environment.push_back("LC_ALL=" + options.locale);
  SetVariables(environment, options.environment);
  std::vector<char*> envp;
  // The pointers lead into the strings of `environment`; adding to that vector after this could
  // move them and leave envp dangling.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string binary = SPOKEPAD_BINARY;
  std::string folder = dir_.path().string();

  std::string dataDirOption = "--data-dir=" + options.dataDir.string();
  std::vector<std::string> words = options.arguments;
  // argv likewise points into binary, dataDirOption and words, which must stay unchanged until the
  // exec.
  std::vector<char*> argv{binary.data()};
  if (!options.dataDir.empty()) argv.push_back(dataDirOption.data());
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols_);
  size.ws_row = static_cast<unsigned short>(rows_);
  // forkpty makes the slave side the child's controlling terminal and its standard streams. The
  // size is given here, so the program finds it right from its first query, with no SIGWINCH.
  pid_t pid = forkpty(&master_, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  if (pid == 0) {
    // A crash test must not leave core files behind.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // _exit and not exit: the child is a copy of the test process and must not flush its buffers
    // or run its exit handlers. 126 stands for a failed set-up and 127 for a failed exec, as in a
    // shell.
    if (chdir(folder.c_str()) != 0) _exit(126);
    // After the chdir: the terminal's folder need not be the user's.
    if (options.asUser != 0 && geteuid() == 0) {
      // The order matters: once setuid has given up root, the process may no longer change its
      // groups.
      if (setgroups(0, nullptr) != 0 || setgid(options.asUser) != 0 || setuid(options.asUser) != 0)
        _exit(126);
    }
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  child_ = pid;
  grantsSizeRequests_ = options.grantsSizeRequests;
  // A blocking write in SendKeys could wait for a program that itself waits for its output to be
  // read, and neither would go on.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

// The wait after SIGKILL collects the child, so no zombie is left for the rest of the test run. A
// child already reaped is not signalled.
VtermTerminal::~VtermTerminal() {
  if (child_ > 0 && !exit_) {
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
  }
  if (master_ >= 0) close(master_);
  master_ = -1;
  if (vt_ != nullptr) vterm_free(vt_);
}

// libvterm takes only the first mode of a private mode set or reset with
// several (curses sends ESC [ ? 1006 ; 1000 h), so those are split into one
// sequence per mode. A sequence cut off at the end of `bytes` is held back in
// `pending` until the rest arrives.
namespace {
std::string SplitPrivateModes(std::string& pending, std::string_view bytes) {
  std::string in = pending + std::string(bytes);
  pending.clear();
  std::string out;
  size_t i = 0;
  while (i < in.size()) {
    size_t start = in.find("\x1b[?", i);
    if (start == std::string::npos) {
      // Hold back a start of the introducer cut off at the end.
      size_t keep = 0;
      // The search above needs all three bytes, so an introducer split between two reads would be
      // missed. The size tests keep bytes before `i`, already copied, from being held back a
      // second time.
      if (in.size() - i >= 2 && in.compare(in.size() - 2, 2, "\x1b[") == 0) {
        keep = 2;
      } else if (in.size() - i >= 1 && in.back() == '\x1b') {
        keep = 1;
      }
      out.append(in, i, in.size() - i - keep);
      pending = in.substr(in.size() - keep);
      break;
    }
    out.append(in, i, start - i);
    size_t end = start + 3;
    while (end < in.size() &&
           (std::isdigit(static_cast<unsigned char>(in[end])) || in[end] == ';')) {
      ++end;
    }
    // The digits reach the end of the input, so the final letter is still to come; the whole
    // sequence waits and is scanned again with the next bytes.
    if (end == in.size()) {
      pending = in.substr(start);
      break;
    }
    char final = in[end];
    std::string params = in.substr(start + 3, end - start - 3);
    // A single mode, or a sequence with another final byte such as a query, is copied unchanged in
    // the else branch.
    if ((final == 'h' || final == 'l') && params.find(';') != std::string::npos) {
      size_t from = 0;
      // For "1006;1000" the first turn takes 0 to 4 and sets from to 5; the second finds no
      // semicolon, takes 5 to 9 and sets from to 10, which ends the loop. The result is ESC [ ?
      // 1006 h, ESC [ ? 1000 h.
      while (from <= params.size()) {
        size_t semicolon = params.find(';', from);
        if (semicolon == std::string::npos) semicolon = params.size();
        out += "\x1b[?" + params.substr(from, semicolon - from) + final;
        from = semicolon + 1;
      }
    } else {
      out.append(in, start, end + 1 - start);
    }
    i = end + 1;
  }
  return out;
}
}  // namespace

// output_ takes the bytes as the program wrote them, before any splitting, so Output() and the
// search for size requests see the original sequences.
void VtermTerminal::Feed(const char* bytes, size_t length) {
  output_.append(bytes, length);
  std::string fed = SplitPrivateModes(pendingModes_, std::string_view(bytes, length));
  vterm_input_write(vt_, fed.data(), fed.size());
  vterm_screen_flush_damage(screen_);
  // After libvterm has taken the chunk, so text in it is placed at the old size before the screen
  // changes.
  if (grantsSizeRequests_) GrantSizeRequests();
}

// With "\x1b[8;30;100t" in the output, `numbers` is "30;100" and the screen becomes 100 columns by
// 30 rows. One chunk may hold several requests, hence the loop.
void VtermTerminal::GrantSizeRequests() {
  static constexpr std::string_view kRequest = "\x1b[8;";
  for (;;) {
    // An incomplete request leaves sizeRequestsSeen_ where it was, so the next call finds its
    // start again.
    const size_t at = output_.find(kRequest, sizeRequestsSeen_);
    if (at == std::string::npos) return;
    const size_t end = output_.find('t', at);
    if (end == std::string::npos) return;  // the rest comes with the next read
    // Moved on before the numbers are read, so a request that does not parse is passed over once
    // and not met again.
    sizeRequestsSeen_ = end + 1;
    int rows = 0;
    int cols = 0;
    const std::string numbers = output_.substr(at + kRequest.size(), end - at - kRequest.size());
    if (std::sscanf(numbers.c_str(), "%d;%d", &rows, &cols) == 2 && rows > 0 && cols > 0)
      Resize(cols, rows);
  }
}

// True means that bytes were read and fed. False covers a timeout, an interruption and a closed
// program side alike, so callers judge by the clock or by exit_. With waitMs 0 it takes what is
// there and does not wait.
bool VtermTerminal::ReadOnce(int waitMs) {
  if (master_ < 0) return false;
  pollfd fd{master_, POLLIN, 0};
  // A hang-up also makes poll return at once, so it is the read below that tells data from a
  // closed side.
  int ready = poll(&fd, 1, waitMs);
  if (ready <= 0) return false;
  char buffer[65536];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) {
    Feed(buffer, static_cast<size_t>(n));
    return true;
  }
  // EIO (or end of file): the program's side is closed; wait a little so
  // that a closed pty does not spin the caller's loop.
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
    if (waitMs > 0) usleep(static_cast<useconds_t>(std::min(waitMs, 10) * 1000));
  }
  return false;
}

// The kernel gives an exit status once, so it is kept in exit_ and later calls return early.
// Stopped children are not reported without WUNTRACED, so a child under job control still counts
// as running.
void VtermTerminal::Reap(bool block) {
  if (child_ <= 0 || exit_) return;
  int status = 0;
  pid_t done = waitpid(child_, &status, block ? 0 : WNOHANG);
  if (done != child_) return;
  ExitStatus result;
  if (WIFEXITED(status)) {
    result.exited = true;
    result.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signaled = true;
    result.signal = WTERMSIG(status);
  }
  exit_ = result;
}

// The whole time passes even when the program has ended: ReadOnce then sleeps briefly instead of
// returning at once. Slices of at most 20 ms keep the deadline close.
void VtermTerminal::Pump(int ms) {
  const int64_t end = NowMs() + ms;
  for (;;) {
    int64_t left = end - NowMs();
    if (left <= 0) break;
    ReadOnce(static_cast<int>(std::min<int64_t>(left, 20)));
  }
  // Takes what arrived during the last slice.
  while (ReadOnce(0)) {
  }
}

::testing::AssertionResult VtermTerminal::WaitFor(std::string_view what,
                                                  const std::function<bool()>& done, int limitMs) {
  const int64_t end = NowMs() + limitMs;
  for (;;) {
    // All waiting output is fed before `done` looks, so it judges the newest screen. It is asked
    // at least once, even with a limit of 0.
    while (ReadOnce(0)) {
    }
    if (done()) return ::testing::AssertionSuccess();
    int64_t left = end - NowMs();
    if (left <= 0) break;
    ReadOnce(static_cast<int>(std::min<int64_t>(left, 20)));
  }
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "waited " << limitMs << " ms for " << what << " in vain";
  // exit_ may not be set yet, as reading alone does not notice an end; this lets the message tell
  // a program that died from one that is slow.
  Reap(false);
  if (exit_) {
    failure << " (the program has ended"
            << (exit_->signaled ? ", by signal " + std::to_string(exit_->signal)
                                : " with " + std::to_string(exit_->code))
            << ")";
  }
  return failure << "; the screen:\n" << ScreenText();
}

::testing::AssertionResult VtermTerminal::WaitForText(std::string_view text, int limitMs) {
  // ScreenText ends each row with a newline, so text that wraps onto the next row is not found.
  return WaitFor(
      "\"" + std::string(text) + "\"", [&] { return ScreenText().find(text) != std::string::npos; },
      limitMs);
}

::testing::AssertionResult VtermTerminal::WaitForTextOnRow(int row, std::string_view text,
                                                           int limitMs) {
  return WaitFor(
      "\"" + std::string(text) + "\" on row " + std::to_string(row),
      [&] { return RowText(row).find(text) != std::string::npos; }, limitMs);
}

::testing::AssertionResult VtermTerminal::WaitForTextGone(std::string_view text, int limitMs) {
  // This holds at once when the text has not appeared yet; wait for it to appear first if it is
  // still to be drawn.
  return WaitFor(
      "\"" + std::string(text) + "\" to go",
      [&] { return ScreenText().find(text) == std::string::npos; }, limitMs);
}

// The pty may take a part of the bytes, so the rest is sent again until none is left. The three
// seconds bound the whole call, not one write.
void VtermTerminal::SendKeys(std::string_view bytes) {
  const int64_t end = NowMs() + 3000;
  while (!bytes.empty() && master_ >= 0) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR) && NowMs() < end) {
      ReadOnce(10);  // the program may be waiting for us to take its output
      continue;
    }
    // Reached when the time is up or when the write fails for another reason, such as a closed
    // program side.
    throw std::runtime_error("the program does not take keys any more");
  }
}

void VtermTerminal::PressEscape() {
  SendKeys(xterm::kEscape);
  // Pump and not a plain sleep, so the program's output is still read during the pause.
  Pump(120);
}

ShownCell VtermTerminal::CellAt(int col, int row) const {
  ShownCell shown;
  // A position off the screen gives a blank cell in default colours, not an error.
  if (col < 1 || col > cols_ || row < 1 || row > rows_) return shown;
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  // A cell never written to holds 0 and reads as a space, which keeps columns aligned in RowText.
  // Combining marks after the first code point are left out.
  shown.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  shown.bold = cell.attrs.bold;
  shown.reverse = cell.attrs.reverse;
  auto pcColour = [&](VTermColor colour, int byDefault, bool isDefault) {
    if (isDefault) return byDefault;
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
      int index = colour.indexed.idx;
      // The low three bits choose the colour and bit 3 makes it bright: index 12 gives
      // kPcOfAnsi[4] + 8 = 9, the PC's light blue.
      if (index < 16) return kPcOfAnsi[index & 7] + (index & 8);
      // The PC's own colours as their nearest entries of a 256-colour palette.
      for (int pc = 0; pc < 16; ++pc) {
        if (PaletteEntryOfPc(pc) == index) return pc;
      }
      return -1;
    }
    // The PC's own colours, sent as 24-bit colours.
    for (int pc = 0; pc < 16; ++pc) {
      const Rgb& exact = kPcColours[static_cast<size_t>(pc)];
      if (exact.r == colour.rgb.red && exact.g == colour.rgb.green && exact.b == colour.rgb.blue) {
        return pc;
      }
    }
    // Last, the colour is compared with libvterm's own RGB values for its 16 palette entries, then
    // renumbered as above: a match at index 1, red, gives 4.
    for (int index = 0; index < 16; ++index) {
      VTermColor palette{};
      vterm_color_indexed(&palette, static_cast<uint8_t>(index));
      vterm_screen_convert_color_to_rgb(screen_, &palette);
      if (palette.rgb.red == colour.rgb.red && palette.rgb.green == colour.rgb.green &&
          palette.rgb.blue == colour.rgb.blue) {
        return kPcOfAnsi[index & 7] + (index & 8);
      }
    }
    return -1;
  };
  // Reverse video is not applied: fg and bg stay as the program set them and `reverse` tells of it
  // apart.
  shown.fg = pcColour(cell.fg, 7, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  shown.bg = pcColour(cell.bg, 0, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  shown.ownColours = !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
  return shown;
}

int VtermTerminal::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int VtermTerminal::CursorCol() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

// Looks at the pen and not at any cell: a screen can look plain while a leftover colour waits to
// tint the next text, such as a shell's prompt.
bool VtermTerminal::PenHasDefaultColours() const {
  VTermState* state = vterm_obtain_state(vt_);
  VTermValue fg{};
  VTermValue bg{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
  return VTERM_COLOR_IS_DEFAULT_FG(&fg.color) && VTERM_COLOR_IS_DEFAULT_BG(&bg.color);
}

std::string VtermTerminal::RowText(int row) const {
  return RowText(row, 1, cols_);
}

// Columns past the right edge are cut off, while a row off the screen comes back as spaces through
// CellAt.
std::string VtermTerminal::RowText(int row, int fromCol, int toCol) const {
  std::string text;
  for (int col = fromCol; col <= toCol && col <= cols_; ++col)
    text += test::Utf8Of(CellAt(col, row).ch);
  return text;
}

std::string VtermTerminal::ScreenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) text += RowText(row) + "\n";
  return text;
}

// The emulator changes before the kernel is told, so what the program redraws for the new size
// meets a screen of that size. CellAt and RowText take their bounds from cols_ and rows_.
void VtermTerminal::Resize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  vterm_set_size(vt_, rows, cols);
  vterm_screen_flush_damage(screen_);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  // The kernel sends SIGWINCH to the program, as for a resized window.
  ioctl(master_, TIOCSWINSZ, &size);
}

void VtermTerminal::Signal(int sig) {
  // An ended child that is not yet reaped still holds its id, so the signal cannot reach a
  // stranger.
  if (child_ > 0 && !exit_) kill(child_, sig);
}

bool VtermTerminal::Running() {
  Reap(false);
  return child_ > 0 && !exit_;
}

std::optional<ExitStatus> VtermTerminal::WaitForExit(int timeoutMs) {
  // WaitUntil keeps reading meanwhile; a program with unread output could block in a write and not
  // end. Its result is not needed, as exit_ tells the same.
  WaitUntil(
      [&] {
        Reap(false);
        return exit_.has_value();
      },
      timeoutMs);
  // Whatever the program wrote last (its farewell lines) is read too.
  if (exit_) Pump(50);
  return exit_;
}

std::string VtermTerminal::TerminalProblems() const {
  std::string problems;
  termios mode{};
  // On Linux the master side gives the line settings shared with the slave, so they can be read
  // after the program has gone.
  if (master_ < 0 || tcgetattr(master_, &mode) != 0) {
    problems += "the terminal's mode cannot be read; ";
  } else {
    if (!(mode.c_lflag & ICANON)) problems += "not in line mode (ICANON off); ";
    if (!(mode.c_lflag & ECHO)) problems += "echo is off; ";
    if (!(mode.c_lflag & ISIG)) problems += "signal keys are off (ISIG); ";
    if (!(mode.c_iflag & ICRNL)) problems += "Enter is not turned into newline (ICRNL off); ";
    if (!(mode.c_oflag & OPOST)) problems += "output processing is off (OPOST); ";
  }
  // These three come from the output fed so far, unlike the kernel's settings above, so the last
  // output must be read first, as WaitForExit does.
  if (!cursorVisible_) problems += "the cursor is hidden; ";
  if (altScreen_) problems += "still on the alternate screen; ";
  if (mouseMode_ != 0) problems += "mouse reports are still on; ";
  return problems;
}

}  // namespace spokepad::e2e
