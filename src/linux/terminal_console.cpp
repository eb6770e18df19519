#include "linux/terminal_console.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <langinfo.h>
#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "linux/terminal_keys.h"
#include "platform/pc_charset.h"

namespace spokepad {
namespace {

// Long enough for a terminal's escape sequences to arrive whole, short enough
// that Escape on its own answers at once.
constexpr int kEscapeDelayMs = 25;

// A wait without limit that keeps failing means the terminal is gone.
constexpr int kMaxFailedReads = 1000;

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
  if (COLORS >= 16 && COLOR_PAIRS > PairsNeeded(ColourDepth::Sixteen)) return ColourDepth::Sixteen;
  if (COLORS >= 8 && COLOR_PAIRS > PairsNeeded(ColourDepth::Eight)) return ColourDepth::Eight;
  return ColourDepth::Monochrome;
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
  const std::string richer = TerminalTypeWithAllColours(std::getenv("TERM"));
  if (!richer.empty()) curses_ = newterm(richer.c_str(), port_.out, port_.in);
  if (curses_ == nullptr) curses_ = newterm(nullptr, port_.out, port_.in);
  if (curses_ == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("spokepad cannot drive this terminal (TERM=") +
                             (term ? term : "unset") + ")");
  }
  set_term(curses_);
  active_ = true;
  guard_.SetResetSequence(ResetSequence());
  guard_.SetScreenActive(true);

  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);

  depth_ = DepthOfTerminal();
  for (int pair = 1; pair <= PairsNeeded(depth_); ++pair) {
    auto [fg, bg] = ColoursOfPair(pair, depth_);
    init_pair(static_cast<short>(pair), fg, bg);
  }

  mmask_t wanted = BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED;
  hasMouse_ = mousemask(wanted, nullptr) != 0;
  // A press is a click at once; waiting to pair it with its release would
  // only slow the menus down.
  mouseinterval(0);
}

TerminalConsole::~TerminalConsole() {
  Shutdown();
}

std::string TerminalConsole::ResetSequence() const {
  std::string bytes = Capability("sgr0") + Capability("cnorm") + Capability("rmkx");
  if (!Capability("kmous").empty()) bytes += kMouseOff;
  bytes += Capability("rmcup");
  return bytes;
}

void TerminalConsole::Shutdown() {
  if (!active_) return;
  active_ = false;
  SetCursorVisible(true);
  mousemask(0, nullptr);
  endwin();
  std::fflush(port_.out);
  guard_.SetScreenActive(false);
  // endwin sets back the mode curses found; the guard's copy is the one from
  // before anything (a picture probe, say) touched the terminal.
  guard_.RestoreNow();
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
  if (!active_ || pictureShown_) return;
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

std::optional<InputEvent> TerminalConsole::Poll(int timeoutMs) {
  if (!active_) return std::nullopt;
  const int64_t deadline = SteadyMs() + (timeoutMs > 0 ? timeoutMs : 0);
  int failedReads = 0;
  for (;;) {
    int wait = -1;
    if (timeoutMs >= 0) {
      int64_t left = deadline - SteadyMs();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    wtimeout(stdscr, wait);
    wint_t ch = 0;
    int result = wget_wch(stdscr, &ch);
    // While the notice asks for a larger terminal the user cannot see the
    // screen, so keys and clicks are not taken as answers to it.
    const bool blind = !Fits() && !pictureShown_;
    if (result == ERR) {
      if (timeoutMs >= 0) {
        if (SteadyMs() >= deadline) return std::nullopt;
        continue;
      }
      if (++failedReads > kMaxFailedReads) {
        throw std::runtime_error("spokepad lost its terminal: reading a key keeps failing");
      }
      continue;
    }
    failedReads = 0;
    if (result == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        AfterResize();
        return InputEvent::Resized();
      }
      if (ch == KEY_MOUSE) {
        MEVENT report{};
        if (getmouse(&report) != OK || blind) continue;
        if (auto event = InputOfMouseReport(report.bstate, report.x, report.y)) return event;
        continue;
      }
      if (auto key = KeyOfCursesKey(static_cast<int>(ch)); key && !blind) {
        return InputEvent::Key(*key);
      }
      continue;
    }
    if (auto key = KeyOfTypedCharacter(static_cast<char32_t>(ch)); key && !blind) {
      return InputEvent::Key(*key);
    }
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
  if (!shown) ForceFullRepaint();
}

void TerminalConsole::ForceFullRepaint() {
  clearFirst_ = true;
  shownValid_ = false;
  cursorVisibility_ = -1;  // whoever wrote to the terminal may have shown or hidden it
}

}  // namespace spokepad
