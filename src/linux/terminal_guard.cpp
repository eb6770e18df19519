#include "linux/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace spokepad {
namespace {

// Every signal whose default action ends the process and that can be caught
// (the real-time ones are added at run time: their numbers are not constant).
// SIGINT is not among them: it is noted for the console (OnInterrupt), so
// that a save under way finishes before the program ends.
constexpr std::array kEndingSignals = {
    SIGHUP,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,
    SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// A signal handler can reach nothing but static storage, so what it needs to
// put the terminal back lives here, filled in before it can be needed. There
// is only ever one guard (checked in the constructor).
struct RestoreData {
  volatile sig_atomic_t installed = 0;
  volatile sig_atomic_t haveMode = 0;
  volatile sig_atomic_t screenActive = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t interrupted = 0;
  int fd = -1;
  int wakeRead = -1;
  int wakeWrite = -1;
  termios startupMode{};
  char reset[512] = {};
  size_t resetLength = 0;
};
RestoreData restoreData;

// How long the way out waits for a busy terminal to take the reset bytes.
constexpr int kRestoreWaitMs = 1000;

void RestoreTerminal() {
  if (restoreData.screenActive && restoreData.fd >= 0) {
    const char* bytes = restoreData.reset;
    size_t left = restoreData.resetLength;
    while (left > 0) {
      ssize_t n = write(restoreData.fd, bytes, left);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) {
        // Output another program made non-blocking: wait for room, though
        // not for ever, since this may run in a signal handler on the way out.
        pollfd room{restoreData.fd, POLLOUT, 0};
        const int ready = poll(&room, 1, kRestoreWaitMs);
        if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
        break;
      }
      if (n <= 0) break;
      bytes += n;
      left -= static_cast<size_t>(n);
    }
    restoreData.screenActive = 0;
  }
  // Nothing can be told from here when the terminal refuses its mode; a
  // signal arriving meanwhile is no refusal.
  while (restoreData.haveMode &&
         tcsetattr(restoreData.fd, TCSADRAIN, &restoreData.startupMode) != 0 && errno == EINTR) {
  }
}

void Wake() {
  if (restoreData.wakeWrite < 0) return;
  const char byte = 1;
  // A full pipe already wakes the reader.
  ssize_t ignored = write(restoreData.wakeWrite, &byte, 1);
  (void)ignored;
}

// Installed with SA_RESETHAND | SA_NODEFER: the default action is back in
// place on entry, and raising the signal again ends the process the way it
// would have ended without us (the exit status tells the signal; a crash
// still dumps core).
void OnEndingSignal(int sig) {
  int savedErrno = errno;
  RestoreTerminal();
  errno = savedErrno;
  raise(sig);
}

// Ctrl-Z from the terminal or SIGTSTP from anyone: the terminal goes back to
// the shell, the program stops the default way, and once continued the
// console is told to take the terminal again.
void OnStop(int) {
  int savedErrno = errno;
  RestoreTerminal();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &byDefault, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &stop, &before);
  raise(SIGTSTP);
  // Continued (or never stopped: an orphaned process group ignores it).
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  restoreData.resumed = 1;
  Wake();
  errno = savedErrno;
}

void OnContinue(int) {
  int savedErrno = errno;
  restoreData.resumed = 1;
  Wake();
  errno = savedErrno;
}

void OnResize(int) {
  int savedErrno = errno;
  restoreData.resized = 1;
  Wake();
  errno = savedErrno;
}

// Ctrl-C with the terminal's signals on, or SIGINT from anyone: the console
// hands it on as the Ctrl-C key at its next wait, where the program ends as
// it does for the key itself.
void OnInterrupt(int) {
  int savedErrno = errno;
  restoreData.interrupted = 1;
  Wake();
  errno = savedErrno;
}

bool IgnoredAtStart(int sig) {
  struct sigaction now {};
  return sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

void Install(std::vector<int>& handled, int sig, void (*handler)(int), int flags) {
  if (IgnoredAtStart(sig)) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  if (sigaction(sig, &action, nullptr) == 0) handled.push_back(sig);
}

void Uninstall(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

void RestoreAtExit() {
  RestoreTerminal();
}

}  // namespace

TerminalGuard::TerminalGuard() {
  if (restoreData.installed) throw std::logic_error("only one terminal guard may exist");
  int wake[2];
  if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("spokepad cannot make a pipe: ") + std::strerror(errno));
  }
  restoreData.wakeRead = wake[0];
  restoreData.wakeWrite = wake[1];
  restoreData.installed = 1;
  for (int sig : kEndingSignals) Install(handled_, sig, OnEndingSignal, SA_RESETHAND | SA_NODEFER);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
    Install(handled_, sig, OnEndingSignal, SA_RESETHAND | SA_NODEFER);
  }
  Install(handled_, SIGTSTP, OnStop, SA_RESTART);
  Install(handled_, SIGCONT, OnContinue, SA_RESTART);
  Install(handled_, SIGWINCH, OnResize, SA_RESTART);
  Install(handled_, SIGINT, OnInterrupt, SA_RESTART);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &fileSizeBefore_);
  // A path out through exit() that bypasses the console still gets the
  // terminal back; registered once per process.
  static const bool registered = (std::atexit(RestoreAtExit), true);
  (void)registered;
}

TerminalGuard::~TerminalGuard() {
  RestoreNow();
  for (int sig : handled_) Uninstall(sig);
  sigaction(SIGXFSZ, &fileSizeBefore_, nullptr);
  restoreData.haveMode = 0;
  restoreData.fd = -1;
  close(restoreData.wakeRead);
  close(restoreData.wakeWrite);
  restoreData.wakeRead = -1;
  restoreData.wakeWrite = -1;
  restoreData.resumed = 0;
  restoreData.resized = 0;
  restoreData.interrupted = 0;
  restoreData.installed = 0;
}

void TerminalGuard::SaveStartupMode(int fd) {
  restoreData.haveMode = 0;
  restoreData.fd = fd;
  if (tcgetattr(fd, &restoreData.startupMode) == 0) restoreData.haveMode = 1;
}

void TerminalGuard::ForgetTerminal() {
  restoreData.screenActive = 0;
  restoreData.haveMode = 0;
  restoreData.fd = -1;
}

void TerminalGuard::SetResetSequence(std::string_view bytes) {
  restoreData.screenActive = 0;  // never half a sequence
  size_t length = std::min(bytes.size(), sizeof(restoreData.reset));
  std::memcpy(restoreData.reset, bytes.data(), length);
  restoreData.resetLength = length;
}

void TerminalGuard::SetScreenActive(bool active) {
  restoreData.screenActive = active ? 1 : 0;
}

bool TerminalGuard::ScreenActive() const {
  return restoreData.screenActive != 0;
}

void TerminalGuard::RestoreNow() {
  RestoreTerminal();
}

void TerminalGuard::Suspend() {
  // Without job control (SIGTSTP ignored at start) there is nothing to stop.
  if (std::find(handled_.begin(), handled_.end(), SIGTSTP) == handled_.end()) {
    return;
  }
  raise(SIGTSTP);
}

int TerminalGuard::WakeFd() const {
  return restoreData.wakeRead;
}

TerminalGuard::Noted TerminalGuard::TakeNoted() {
  char drain[64];
  while (read(restoreData.wakeRead, drain, sizeof drain) > 0) {
  }
  // Emptied first: a signal from now on leaves its byte for the next wait.
  Noted noted;
  noted.resumed = restoreData.resumed != 0;
  restoreData.resumed = 0;
  noted.resized = restoreData.resized != 0;
  restoreData.resized = 0;
  noted.interrupted = restoreData.interrupted != 0;
  restoreData.interrupted = 0;
  return noted;
}

}  // namespace spokepad
