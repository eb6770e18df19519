// The console's input loop: one wait for the terminal, a signal or the time,
// the bytes read fed to the key reader, and the events it decodes handed out.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "linux/terminal_console.h"
#include "platform/runtime_error.h"

namespace spokepad {
namespace {

// Reading that keeps failing or finds the end of input means the terminal is
// gone.
constexpr int kMaxFailedReads = 1000;

// Ctrl-Z: suspends the program as in other terminal programs.
constexpr KeyCode kSuspendKey = 26;

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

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

std::optional<InputEvent> TerminalConsole::NextDecodedEvent(int64_t now) {
  while (std::optional<InputEvent> input = keys_.Next(now)) {
    if (std::optional<InputEvent> event = Accept(*input)) return event;
  }
  return std::nullopt;
}

// One wait for the terminal, a signal or the time: until the caller's limit,
// and while a sequence is unfinished no longer than it may wait for its next
// byte (-1 is no limit). A started sequence is finished before a limited wait
// gives up; none when the limit has passed and nothing is there to read.
std::optional<int64_t> TerminalConsole::NextWaitMs(int timeoutMs, int64_t deadline, int64_t now) {
  int64_t wait = -1;
  if (timeoutMs >= 0) wait = std::max<int64_t>(deadline - now, 0);
  if (int64_t settle = keys_.MsUntilSettled(now); settle >= 0) return settle;
  if (timeoutMs >= 0 && now >= deadline) {
    // One look at what is there already, then give up.
    pollfd ready{port_.inFd, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return std::nullopt;
  }
  return wait;
}

void TerminalConsole::WaitAndRead(int64_t waitMs) {
  pollfd waits[2] = {{port_.inFd, POLLIN, 0}, {guard_.WakeFd(), POLLIN, 0}};
  int n = ::poll(waits, 2, static_cast<int>(std::min<int64_t>(waitMs, INT32_MAX)));
  if (n < 0) {
    // A signal ended the wait: the caller looks at what it asked for.
    if (errno == EINTR) return;
    throw DeviceFailure(rte::kDeviceReadFault, "the terminal",
                        std::string("waiting for a key failed (") + std::strerror(errno) + ")");
  }
  if (waits[0].revents != 0) ReadTerminal();
}

std::optional<InputEvent> TerminalConsole::Poll(int timeoutMs) {
  if (!active_) return std::nullopt;
  const int64_t deadline = SteadyMs() + (timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    ActOnSignals();
    if (interrupted_) {
      interrupted_ = false;
      return InputEvent::Key(keys::kCtrlC);
    }
    if (resumed_ || resizedBySignal_) {
      resumed_ = resizedBySignal_ = false;
      return InputEvent::Resized();
    }
    const int64_t now = SteadyMs();
    if (std::optional<InputEvent> event = NextDecodedEvent(now)) return event;
    const std::optional<int64_t> wait = NextWaitMs(timeoutMs, deadline, now);
    if (!wait) return std::nullopt;
    WaitAndRead(*wait);
  }
}

}  // namespace spokepad
