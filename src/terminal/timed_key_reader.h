// The key decoder with its waits in time: bytes come in at known moments, and
// an Escape with nothing after it counts as the Escape key once the Escape
// delay has passed since the last byte. Time is given by the caller, so the
// terminal reads the steady clock and a test a clock of its own.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/input_event.h"
#include "terminal/key_decoder.h"

namespace spokepad {

// The Escape delay in milliseconds that ESCDELAY asks for, as curses programs
// read it; the default when it is unset or not a whole number from 0 to
// 10000.
int EscapeDelayMs(const char* escdelay);

class TimedKeyReader {
 public:
  explicit TimedKeyReader(bool utf8 = true, int escapeDelayMs = TerminalKeyDecoder::kLoneEscapeMs)
      : decoder_(utf8, escapeDelayMs) {}

  void Feed(std::string_view bytes, int64_t nowMs);
  // The next input complete at nowMs: a sequence whose wait ran out is
  // settled first (a lone Escape becomes the key, a stalled sequence goes).
  std::optional<InputEvent> Next(int64_t nowMs);
  // How long after nowMs the unfinished sequence runs out (0: it has); -1
  // when nothing waits for more bytes.
  int64_t MsUntilSettled(int64_t nowMs) const;

 private:
  TerminalKeyDecoder decoder_;
  int64_t lastByteMs_ = 0;
};

}  // namespace spokepad
