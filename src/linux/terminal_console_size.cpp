// The console and the terminal's size: following it when it changes, and the
// notice shown instead of the screen while the terminal is too small for it.
#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

#include "linux/terminal_console.h"
#include "platform/runtime_error.h"
#include "terminal/size_notice.h"
#include "terminal/window_size_request.h"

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

namespace {

// How long a terminal may take to grant the size: a window manager resizes
// at once or not at all, and start-up waits no longer than this for it.
constexpr std::chrono::milliseconds kSizeGrantWait{400};
constexpr std::chrono::milliseconds kSizeLookEvery{20};

bool SizeOf(int fd, winsize& size) {
  return ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row != 0 && size.ws_col != 0;
}

}  // namespace

void TerminalConsole::AskForScreenSize() {
  if (!active_ || Fits()) return;
  const bool underMultiplexer = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
  if (!TakesWindowSizeRequests(std::getenv("TERM"), underMultiplexer)) return;
  winsize before{};
  if (!SizeOf(port_.outFd, before)) return;
  // A terminal wider or taller than needed keeps that much.
  SendNow(WindowSizeRequest(std::max<int>(before.ws_row, kScreenRows),
                            std::max<int>(before.ws_col, kScreenCols)));
  // The size is looked at rather than the SIGWINCH awaited: the signal stays
  // noted for the key wait, which then finds nothing more to follow.
  const auto deadline = std::chrono::steady_clock::now() + kSizeGrantWait;
  winsize now = before;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kSizeLookEvery);
    if (SizeOf(port_.outFd, now) && (now.ws_row != before.ws_row || now.ws_col != before.ws_col))
      break;
  }
  if (now.ws_row == before.ws_row && now.ws_col == before.ws_col) return;
  sizeBack_ = WindowSizeRequest(before.ws_row, before.ws_col);
  const bool screenActive = guard_.ScreenActive();
  guard_.SetResetSequence(ResetSequence());
  guard_.SetScreenActive(screenActive);
  FollowTerminalSize();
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
