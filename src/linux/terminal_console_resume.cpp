// The console after a stop (Ctrl-Z, or a signal that stopped the program):
// the terminal was handed back to the shell, and is taken again on continuing.
#define NCURSES_NOMACROS
#include <curses.h>

#include "linux/terminal_console.h"
#include "linux/terminal_description.h"
#include "platform/runtime_error.h"
#include "terminal/mouse_reports.h"

namespace spokepad {

void TerminalConsole::TakeTerminalAgain() {
  // The stop put the terminal back for the shell: raw mode, the full screen
  // and mouse reports are sent again, and nothing shown before can be
  // trusted. Without raw mode keys would echo and wait for Enter.
  if (reset_prog_mode() == ERR) {
    throw DeviceFailure(rte::kDeviceWriteFault, "the terminal",
                        "it cannot be taken back after the stop");
  }
  SendNow(TerminalCapability("smcup"));
  if (mouse_) SendNow(kMouseReportsOn);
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
  if (noted.interrupted) interrupted_ = true;
  if (noted.resumed) {
    TakeTerminalAgain();
    resumed_ = true;
  } else if (noted.resized) {
    FollowTerminalSize();
    AfterResize();
    resizedBySignal_ = true;
  }
}

}  // namespace spokepad
