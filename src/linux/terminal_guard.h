// Puts the terminal back on every way out of the program: the normal end, a
// run-time error, and every signal that ends a process unless caught (the
// ending ones such as SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM,
// the user and real-time signals, and the crashes). A terminal left in raw
// mode without echo is unusable for the shell the user returns to. Also
// gives job control back its usual meaning: SIGTSTP puts the terminal back
// and stops; SIGCONT and SIGWINCH are noted for the console to act on, and
// so is SIGINT, which ends the program at its next key wait rather than in
// the middle of a save.
#pragma once
#include <signal.h>

#include <string_view>
#include <vector>

namespace spokepad {

class TerminalGuard {
 public:
  // Installs the signal handlers (leaving alone any signal ignored when the
  // program started, as nohup does). Make the guard before curses starts:
  // curses then leaves these signals to us instead of installing its own.
  // A write over the file-size limit then fails with EFBIG, which the file
  // code reports, instead of ending the program by SIGXFSZ.
  TerminalGuard();
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Notes the mode of terminal `fd` as found at start-up, before anything
  // changes it; every way out puts this mode back.
  void SaveStartupMode(int fd);
  // After the orderly end: no later way out touches the terminal again.
  void ForgetTerminal();

  // The bytes that put the display back (leave the full-screen mode, show the
  // cursor, reset colours, stop mouse reports); sent on the signal paths.
  // Anything longer than the guard's fixed buffer is cut.
  void SetResetSequence(std::string_view bytes);

  // True while the full-screen mode is in use; false once the terminal has
  // been put back (then only the saved mode is set again, so nothing printed
  // afterwards is wiped by a second reset).
  void SetScreenActive(bool active);
  bool ScreenActive() const;

  // Puts the terminal back now, using only async-signal-safe calls.
  void RestoreNow();

  // Stops the program as Ctrl-Z does in a shell: the terminal is put back
  // first. Returns once the program is continued.
  void Suspend();

  // Readable while a signal waits to be acted on (for poll).
  int WakeFd() const;
  struct Noted {
    bool resumed = false;  // continued after a stop: the terminal must be taken again
    bool resized = false;
    bool interrupted = false;  // SIGINT: the program is to end as for Ctrl-C
  };
  // What the signals since the last call asked for; empties WakeFd.
  Noted TakeNoted();

 private:
  std::vector<int> handled_;  // signals given a handler
  struct sigaction fileSizeBefore_ {};
};

}  // namespace spokepad
