#include "linux/terminal_console.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "linux/terminal_colour_entry.h"
#include "linux/terminal_type_check.h"
#include "platform/pc_charset.h"
#include "platform/runtime_error.h"

namespace spokepad {
namespace {

// Reading that keeps failing or finds the end of input means the terminal is
// gone.
constexpr int kMaxFailedReads = 1000;

// Ctrl-Z: suspends the program as in other terminal programs.
constexpr KeyCode kSuspendKey = 26;

// Presses and releases, reported in the SGR form (no limit on the column)
// where the terminal has it and the X10 form otherwise.
constexpr const char* kMouseOn = "\033[?1000h\033[?1006h";
// Mouse reports stop with these (press, drag, any-motion, extended modes).
constexpr const char* kMouseOff = "\033[?1000l\033[?1002l\033[?1003l\033[?1006l";

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

ColourDepth DepthOfTerminal() {
  if (!has_colors()) return ColourDepth::Monochrome;
  if (start_color() == ERR) return ColourDepth::Monochrome;
  return DepthOfColours(COLORS, COLOR_PAIRS, TerminalColoursWanted());
}

// Whether the terminal takes 24-bit colours: it says so, or it is one of the
// many driven with 256 colours that take them too (GNU screen before version 5
// being the one that does not).
bool TerminalTakesDirectColour(int colours) {
  if (ColourTermSaysDirect()) return true;
  if (tigetflag(const_cast<char*>("RGB")) > 0 || tigetflag(const_cast<char*>("Tc")) > 0) {
    return true;
  }
  const bool underScreen = std::getenv("STY") != nullptr && std::getenv("TMUX") == nullptr;
  return colours >= 256 && !underScreen;
}

// Splits `text` into lines of at most `width` characters at spaces.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    while (static_cast<int>(word.size()) > width) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (word.empty()) continue;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// Plain "xterm", "screen" and "tmux" entries claim 8 colours, yet the
// terminals behind them show 16 and more; their -256color entries describe
// the same terminal (same keys) with its colours. Gives that entry's name, or
// an empty text to keep TERM as it is.
std::string TerminalTypeWithAllColours(const char* term) {
  if (term == nullptr) return {};
  const std::string name = term;
  if (name == "xterm" || name == "screen" || name == "tmux") return name + "-256color";
  if (name == "screen-bce") return "screen-256color-bce";
  return {};
}

}  // namespace

TerminalConsole::TerminalConsole(const TerminalPort& port, TerminalGuard& guard)
    : port_(port), guard_(guard) {
  const char* term = std::getenv("TERM");
  const std::string richer = TerminalTypeWithAllColours(term);
  const std::string direct = DirectColourEntry(!richer.empty() ? richer : (term ? term : ""),
                                               port_.outFd, TerminalColoursWanted());
  if (!direct.empty()) curses_ = newterm(direct.c_str(), port_.out, port_.in);
  if (curses_ == nullptr && !richer.empty()) curses_ = newterm(richer.c_str(), port_.out, port_.in);
  if (curses_ == nullptr) curses_ = newterm(nullptr, port_.out, port_.in);
  if (curses_ == nullptr) throw std::runtime_error(CannotDriveTerminalLine(term));
  // A terminal that cannot place the cursor was refused before (main asks
  // TerminalTypeProblem before the console is made).
  set_term(curses_);
  active_ = true;
  mouse_ = !Capability("kmous").empty();
  guard_.SetResetSequence(ResetSequence());
  guard_.SetScreenActive(true);

  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  keys_ = TimedKeyReader(utf8_, EscapeDelayMs(std::getenv("ESCDELAY")));
  raw();
  noecho();
  nonl();
  // Eight-bit input for UTF-8, without curses' meta mode: that would make
  // some terminals send Alt+letter as an accented letter.
  termios mode{};
  if (tcgetattr(port_.inFd, &mode) == 0) {
    mode.c_cflag = (mode.c_cflag & ~CSIZE) | CS8;
    mode.c_iflag &= ~ISTRIP;
    tcsetattr(port_.inFd, TCSANOW, &mode);
  }
  def_prog_mode();
  // Keys are read and decoded here, never by curses, and curses never looks
  // at the input to cut an update short.
  typeahead(-1);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);

  depth_ = DepthOfTerminal();
  takesDirectColour_ = depth_ != ColourDepth::Monochrome && TerminalTakesDirectColour(COLORS);
  for (int pair = 1; pair <= PairsNeeded(depth_); ++pair) {
    auto [fg, bg] = ColoursOfPair(pair, depth_);
    init_extended_pair(pair, fg, bg);
  }
  if (mouse_) SendNow(kMouseOn);
}

TerminalConsole::~TerminalConsole() {
  Shutdown();
}

std::string TerminalConsole::ResetSequence() const {
  std::string bytes = pictureRemoval_ + Capability("sgr0") + Capability("cnorm");
  if (mouse_) bytes += kMouseOff;
  bytes += Capability("rmcup");
  bytes += title_.putBack;
  return bytes;
}

void TerminalConsole::ShowWindowTitle(std::string_view dataFolder) {
  if (!active_) return;
  title_ =
      WindowTitleFor(std::getenv("TERM"),
                     std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr, dataFolder);
  if (title_.empty()) return;
  SendNow(title_.show);
  const bool screenActive = guard_.ScreenActive();
  guard_.SetResetSequence(ResetSequence());
  guard_.SetScreenActive(screenActive);
}

void TerminalConsole::SendNow(std::string_view bytes) {
  // Curses sends all it holds at the end of each update; stdio may hold some.
  std::fflush(port_.out);
  while (!bytes.empty()) {
    ssize_t n = ::write(port_.outFd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;  // the terminal is gone; the next key read reports it
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void TerminalConsole::SetPictureRemoval(std::string_view bytes) {
  pictureRemoval_ = bytes;
  if (!active_) return;
  const bool screenActive = guard_.ScreenActive();
  guard_.SetResetSequence(ResetSequence());
  guard_.SetScreenActive(screenActive);
}

void TerminalConsole::Shutdown() {
  if (!active_) return;
  active_ = false;
  if (pictureShown_) SendNow(pictureRemoval_);
  SetCursorVisible(true);
  if (mouse_) SendNow(kMouseOff);
  endwin();
  std::fflush(port_.out);
  SendNow(title_.putBack);
  delscreen(curses_);
  curses_ = nullptr;
  guard_.SetScreenActive(false);
  // endwin sets back the mode curses found; the guard's copy is the one from
  // before anything (a picture probe, say) touched the terminal.
  guard_.RestoreNow();
  guard_.ForgetTerminal();
  CloseTerminalPort(port_);
}

int TerminalConsole::TerminalCols() const {
  return active_ ? COLS : 0;
}
int TerminalConsole::TerminalRows() const {
  return active_ ? LINES : 0;
}

bool TerminalConsole::Fits() const {
  return COLS >= kScreenCols && LINES >= kScreenRows;
}

void TerminalConsole::DrawCell(int col, int row, const Cell& cell) {
  TerminalLook look = LookOfColours(cell.fg, cell.bg, depth_);
  wchar_t glyph[2] = {L' ', L'\0'};
  if (!look.blank) {
    glyph[0] = utf8_ ? static_cast<wchar_t>(UnicodeOfPcChar(cell.ch))
                     : static_cast<wchar_t>(AsciiLookalikeOfPcChar(cell.ch));
  }
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.reverse) attrs |= A_REVERSE;
  cchar_t shown;
  setcchar(&shown, glyph, attrs, static_cast<short>(look.pair), nullptr);
  // The bottom-right cell leaves the cursor past the edge; curses reports
  // that as an error although the cell is drawn.
  mvwadd_wch(stdscr, row - 1, col - 1, &shown);
}

void TerminalConsole::DrawWhole() {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) DrawCell(col, row, wanted_.At(col, row));
  }
}

void TerminalConsole::SetCursorVisible(bool visible) {
  int wanted = visible ? 1 : 0;
  if (cursorVisibility_ == wanted) return;
  curs_set(wanted);
  cursorVisibility_ = wanted;
}

void TerminalConsole::ApplyCursor(const CursorState& cursor) {
  if (cursor.visible && CellScreen::InRange(cursor.col, cursor.row)) {
    SetCursorVisible(true);
    wmove(stdscr, cursor.row - 1, cursor.col - 1);
  } else {
    SetCursorVisible(false);
  }
}

void TerminalConsole::Present(const CellScreen& screen) {
  wanted_ = screen;
  haveWanted_ = true;
  if (!active_) return;
  // Continued after a stop: what is drawn now must reach the full screen.
  ActOnSignals();
  if (pictureShown_) return;
  if (!Fits()) {
    ShowSizeNotice();
    return;
  }
  if (clearFirst_ || !shownValid_) {
    if (clearFirst_) clearok(curscr, TRUE);
    werase(stdscr);
    DrawWhole();
    clearFirst_ = false;
  } else {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        const Cell& cell = wanted_.At(col, row);
        if (!(cell == shown_.At(col, row))) DrawCell(col, row, cell);
      }
    }
  }
  shown_ = wanted_;
  shownValid_ = true;
  ApplyCursor(wanted_.cursor);
  wrefresh(stdscr);
}

void TerminalConsole::ShowSizeNotice() {
  shownValid_ = false;
  werase(stdscr);
  std::string text = "Please make this terminal at least " + std::to_string(kScreenCols) +
                     " columns wide and " + std::to_string(kScreenRows) + " rows high. It is now " +
                     std::to_string(COLS) + " x " + std::to_string(LINES) + ".";
  int width = COLS > 0 ? COLS : 1;
  int row = 0;
  for (const std::string& line : WrapWords(text, width)) {
    if (row >= LINES) break;
    mvwaddnstr(stdscr, row++, 0, line.c_str(), width);
  }
  SetCursorVisible(false);
  wrefresh(stdscr);
}

void TerminalConsole::AfterResize() {
  if (pictureShown_) {
    // The picture's owner draws again on the resize event. Curses marked its
    // window changed by the resize and would repaint the text over the
    // picture at the next key read: let it paint nothing now instead.
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
    shownValid_ = false;
    return;
  }
  clearFirst_ = true;
  if (haveWanted_) {
    Present(wanted_);
  } else if (!Fits()) {
    ShowSizeNotice();
  }
}

void TerminalConsole::FollowTerminalSize() {
  winsize size{};
  if (ioctl(port_.outFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != LINES || size.ws_col != COLS) resize_term(size.ws_row, size.ws_col);
}

void TerminalConsole::TakeTerminalAgain() {
  // The stop put the terminal back for the shell: raw mode, the full screen
  // and mouse reports are sent again, and nothing shown before can be
  // trusted.
  reset_prog_mode();
  SendNow(Capability("smcup"));
  if (mouse_) SendNow(kMouseOn);
  SendNow(title_.show);
  // The reset left the cursor shown; curses must believe so too, or it would
  // leave out hiding it. (The attributes it believes in are set right by the
  // clearing below: it clears in plain ones.)
  curs_set(1);
  cursorVisibility_ = 1;
  guard_.SetScreenActive(true);
  ++generation_;
  FollowTerminalSize();
  clearok(curscr, TRUE);
  if (pictureShown_) SetCursorVisible(false);
  AfterResize();
  if (!haveWanted_ && !pictureShown_ && Fits()) {
    werase(stdscr);
    wrefresh(stdscr);
  }
}

void TerminalConsole::ActOnSignals() {
  TerminalGuard::Noted noted = guard_.TakeNoted();
  if (noted.resumed) {
    TakeTerminalAgain();
    resumed_ = true;
  } else if (noted.resized) {
    FollowTerminalSize();
    AfterResize();
    resizedBySignal_ = true;
  }
}

std::optional<InputEvent> TerminalConsole::Accept(const InputEvent& input) {
  // While the notice asks for a larger terminal the user cannot see the
  // screen, so keys and clicks are not taken as answers to it.
  if (!Fits() && !pictureShown_) return std::nullopt;
  if (input.IsKey() && input.key == kSuspendKey) {
    guard_.Suspend();
    return std::nullopt;
  }
  return input;
}

void TerminalConsole::ReadTerminal() {
  char bytes[512];
  ssize_t got = read(port_.inFd, bytes, sizeof bytes);
  if (got > 0) {
    failedReads_ = 0;
    keys_.Feed(std::string_view(bytes, static_cast<size_t>(got)), SteadyMs());
    return;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (++failedReads_ > kMaxFailedReads) {
    throw DeviceFailure(rte::kDeviceReadFault, "the terminal", "reading a key keeps failing");
  }
}

std::optional<InputEvent> TerminalConsole::Poll(int timeoutMs) {
  if (!active_) return std::nullopt;
  const int64_t deadline = SteadyMs() + (timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    ActOnSignals();
    if (resumed_ || resizedBySignal_) {
      resumed_ = resizedBySignal_ = false;
      return InputEvent::Resized();
    }
    const int64_t now = SteadyMs();
    while (std::optional<InputEvent> input = keys_.Next(now)) {
      if (std::optional<InputEvent> event = Accept(*input)) return event;
    }
    // One wait for the terminal, a signal or the time: until the caller's
    // limit, and while a sequence is unfinished no longer than it may wait
    // for its next byte. A started sequence is finished before a limited
    // wait gives up.
    int64_t wait = -1;
    if (timeoutMs >= 0) wait = std::max<int64_t>(deadline - now, 0);
    if (int64_t settle = keys_.MsUntilSettled(now); settle >= 0) {
      wait = settle;
    } else if (timeoutMs >= 0 && now >= deadline) {
      // One look at what is there already, then give up.
      pollfd ready{port_.inFd, POLLIN, 0};
      if (::poll(&ready, 1, 0) <= 0) return std::nullopt;
    }
    pollfd waits[2] = {{port_.inFd, POLLIN, 0}, {guard_.WakeFd(), POLLIN, 0}};
    int n = ::poll(waits, 2, static_cast<int>(std::min<int64_t>(wait, INT32_MAX)));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw DeviceFailure(rte::kDeviceReadFault, "the terminal",
                          std::string("waiting for a key failed (") + std::strerror(errno) + ")");
    }
    if (waits[0].revents != 0) ReadTerminal();
  }
}

void TerminalConsole::RestoreStartupMode() {
  if (!active_) return;
  // The cursor as the shell had it: shown, normal shape.
  SetCursorVisible(true);
  wrefresh(stdscr);
}

void TerminalConsole::RingBell() {
  if (active_) beep();
}

void TerminalConsole::SetPictureShown(bool shown) {
  pictureShown_ = shown;
  if (!shown) {
    ForceFullRepaint();
    return;
  }
  if (!active_) return;
  // Through curses, so that it knows the cursor is hidden and shows it again
  // on the way out.
  SetCursorVisible(false);
  doupdate();
}

void TerminalConsole::ForceFullRepaint() {
  clearFirst_ = true;
  shownValid_ = false;
}

}  // namespace spokepad
