// Puts the terminal back on every way out of the program: the normal end, a
// run-time error, an ending signal (SIGTERM, SIGHUP, SIGINT) and a crash
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT). A terminal left in raw mode
// without echo is unusable for the shell the user returns to.
#pragma once
#include <string_view>

namespace spokepad {

class TerminalGuard {
 public:
  // Installs the signal handlers. Make the guard before curses starts: curses
  // then leaves the ending signals to us instead of installing its own.
  TerminalGuard();
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Notes the mode of terminal `fd` as found at start-up, before anything
  // changes it; every way out puts this mode back.
  void SaveStartupMode(int fd);

  // The bytes that put the display back (leave the full-screen mode, show the
  // cursor, reset colours, stop mouse reports); sent on the signal paths.
  // Anything longer than the guard's fixed buffer is cut.
  void SetResetSequence(std::string_view bytes);

  // True while the full-screen mode is in use; false once the console has
  // put the terminal back the orderly way (then only the saved mode is set
  // again, so nothing printed afterwards is wiped by a second reset).
  void SetScreenActive(bool active);

  // Puts the terminal back now, using only async-signal-safe calls.
  void RestoreNow();
};

}  // namespace spokepad
