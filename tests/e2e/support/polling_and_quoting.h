// Small pieces the harnesses that drive outside programs (tmux, xterm, a
// pseudo-terminal) share: a clock in milliseconds, waiting for a state with a
// limit, and words quoted for sh.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace spokepad::e2e {

inline int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Asks `done` every `stepMs` until it says yes (true) or `timeoutMs` have
// gone (false); it is always asked once more at the limit.
inline bool PollUntil(const std::function<bool()>& done, int timeoutMs, int stepMs) {
  const int64_t end = NowMs() + timeoutMs;
  for (;;) {
    if (done()) return true;
    if (NowMs() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
  }
}

// `text` as one word for sh, in single quotes.
inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// `text` without the newlines and spaces at its end, as a program's answer
// of one line is compared.
inline std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace spokepad::e2e
