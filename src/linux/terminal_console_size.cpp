// The console and the terminal's size: following it when it changes, and the
// notice shown instead of the screen while the terminal is too small for it.
#include <sys/ioctl.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

#include "linux/terminal_console.h"
#include "platform/runtime_error.h"
#include "terminal/size_notice.h"

namespace spokepad {

int TerminalConsole::TerminalCols() const {
  return active_ ? COLS : 0;
}
int TerminalConsole::TerminalRows() const {
  return active_ ? LINES : 0;
}

bool TerminalConsole::Fits() const {
  return COLS >= kScreenCols && LINES >= kScreenRows;
}

void TerminalConsole::ShowSizeNotice() {
  shownValid_ = false;
  werase(stdscr);
  const int width = COLS > 0 ? COLS : 1;
  int row = 0;
  for (const std::string& line : SizeNoticeLines(COLS, LINES)) {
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
  if (size.ws_row == LINES && size.ws_col == COLS) return;
  // Curses fails only when it has no memory for windows of the new size.
  if (resize_term(size.ws_row, size.ws_col) == ERR) {
    throw DeviceFailure(rte::kDeviceWriteFault, "the terminal",
                        "the screen cannot follow its new size of " + std::to_string(size.ws_col) +
                            " x " + std::to_string(size.ws_row));
  }
}

}  // namespace spokepad
