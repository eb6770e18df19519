#include "linux/terminal_console.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <langinfo.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "linux/curses_colours.h"
#include "linux/curses_entry_choice.h"
#include "linux/curses_modes.h"
#include "linux/terminal_description.h"
#include "linux/terminal_write.h"
#include "platform/pc_charset.h"
#include "terminal/mouse_reports.h"

namespace spokepad {

TerminalConsole::TerminalConsole(const TerminalPort& port, TerminalGuard& guard)
    : port_(port), guard_(guard) {
  curses_ = StartCursesOnRichestEntry(port_);
  active_ = true;
  try {
    mouse_ = !TerminalCapability("kmous").empty();
    guard_.SetResetSequence(ResetSequence());
    guard_.SetScreenActive(true);

    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    keys_ = TimedKeyReader(utf8_, EscapeDelayMs(std::getenv("ESCDELAY")));
    SetUpTerminalModes(port_.inFd);

    const TextColours colours = SetUpTextColours();
    depth_ = colours.depth;
    takesDirectColour_ = colours.takesDirectColour;
    if (mouse_) SendNow(kMouseReportsOn);
  } catch (...) {
    // Curses has the terminal already: it is given back as it was found
    // before the failure is told.
    Shutdown();
    throw;
  }
}

TerminalConsole::~TerminalConsole() {
  Shutdown();
}

std::string TerminalConsole::ResetSequence() const {
  std::string bytes = pictureRemoval_ + TerminalCapability("sgr0") + TerminalCapability("cnorm");
  if (mouse_) bytes += kMouseReportsOff;
  bytes += TerminalCapability("rmcup");
  bytes += sizeBack_;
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
  // A terminal that is gone is found by the next key read, which reports it.
  WriteToTerminal(port_.outFd, bytes);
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
  if (mouse_) SendNow(kMouseReportsOff);
  // Whatever endwin says, the guard below sets the start-up mode again.
  endwin();
  std::fflush(port_.out);
  SendNow(sizeBack_);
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
  // A terminal that cannot hide its cursor says ERR here: it keeps showing
  // it, and asking again on every screen would change nothing.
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
  // An update that cannot be written means the terminal is gone: the next
  // key read finds that and reports it.
  wrefresh(stdscr);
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
