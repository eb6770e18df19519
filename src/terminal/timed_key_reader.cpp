/*
 * Puts a clock to the key decoder's waits. Feed stamps the last byte's time, MsUntilSettled
 * measures the decoder's limit from it, and Next expires an unfinished sequence only once that
 * reaches 0. The caller must give them times from one clock.
 */
#include "terminal/timed_key_reader.h"

#include <charconv>
#include <cstring>

namespace spokepad {

namespace {

// Longer than this is no delay anyone means: a typing error, kept from
// making Escape hang.
constexpr int kLongestEscapeDelayMs = 10000;

}  // namespace

int EscapeDelayMs(const char* escdelay) {
  if (escdelay == nullptr || *escdelay == '\0') return TerminalKeyDecoder::kLoneEscapeMs;
  const char* end = escdelay + std::strlen(escdelay);
  int value = 0;
  auto [at, error] = std::from_chars(escdelay, end, value);
  // Text after the number, as in "25ms", also gives the default.
  if (error != std::errc() || at != end || value < 0 || value > kLongestEscapeDelayMs)
    return TerminalKeyDecoder::kLoneEscapeMs;
  return value;
}

void TimedKeyReader::Feed(std::string_view bytes, int64_t nowMs) {
  // Empty input must not restart the wait.
  if (bytes.empty()) return;
  lastByteMs_ = nowMs;
  decoder_.Feed(bytes);
}

std::optional<InputEvent> TimedKeyReader::Next(int64_t nowMs) {
  if (std::optional<InputEvent> ready = decoder_.Next()) return ready;
  // Stops for -1 (nothing waits) as well as for time left.
  if (MsUntilSettled(nowMs) != 0) return std::nullopt;
  decoder_.Expire();
  return decoder_.Next();
}

int64_t TimedKeyReader::MsUntilSettled(int64_t nowMs) const {
  const int limit = decoder_.WaitLimitMs();
  if (limit < 0) return -1;
  const int64_t left = lastByteMs_ + limit - nowMs;
  return left > 0 ? left : 0;
}

}  // namespace spokepad
