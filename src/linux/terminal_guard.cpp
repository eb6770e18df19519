#include "linux/terminal_guard.h"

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

namespace spokepad {
namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A signal handler can reach nothing but static storage, so what it needs to
// put the terminal back lives here, filled in before it can be needed. There
// is only ever one guard (checked in the constructor).
struct RestoreData {
  volatile sig_atomic_t installed = 0;
  volatile sig_atomic_t haveMode = 0;
  volatile sig_atomic_t screenActive = 0;
  int fd = -1;
  termios startupMode{};
  char reset[512] = {};
  size_t resetLength = 0;
};
RestoreData restoreData;

void RestoreTerminal() {
  if (restoreData.screenActive && restoreData.fd >= 0) {
    const char* bytes = restoreData.reset;
    size_t left = restoreData.resetLength;
    while (left > 0) {
      ssize_t n = write(restoreData.fd, bytes, left);
      if (n <= 0) break;
      bytes += n;
      left -= static_cast<size_t>(n);
    }
    restoreData.screenActive = 0;
  }
  if (restoreData.haveMode) tcsetattr(restoreData.fd, TCSANOW, &restoreData.startupMode);
}

// Installed with SA_RESETHAND | SA_NODEFER: the default action is back in
// place on entry, and raising the signal again ends the process the way it
// would have ended without us (the exit status tells the signal; a crash
// still dumps core).
void OnSignal(int sig) {
  int savedErrno = errno;
  RestoreTerminal();
  errno = savedErrno;
  raise(sig);
}

void RestoreAtExit() {
  RestoreTerminal();
}

void Install(int sig) {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigaction(sig, &action, nullptr);
}

void Uninstall(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

}  // namespace

TerminalGuard::TerminalGuard() {
  if (restoreData.installed) throw std::logic_error("only one terminal guard may exist");
  restoreData.installed = 1;
  for (int sig : kEndingSignals) Install(sig);
  for (int sig : kCrashSignals) Install(sig);
  // A path out through exit() that bypasses the console still gets the
  // terminal back; registered once per process.
  static const bool registered = (std::atexit(RestoreAtExit), true);
  (void)registered;
}

TerminalGuard::~TerminalGuard() {
  RestoreNow();
  for (int sig : kEndingSignals) Uninstall(sig);
  for (int sig : kCrashSignals) Uninstall(sig);
  restoreData.haveMode = 0;
  restoreData.installed = 0;
}

void TerminalGuard::SaveStartupMode(int fd) {
  restoreData.haveMode = 0;
  restoreData.fd = fd;
  if (tcgetattr(fd, &restoreData.startupMode) == 0) restoreData.haveMode = 1;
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

void TerminalGuard::RestoreNow() {
  RestoreTerminal();
}

}  // namespace spokepad
