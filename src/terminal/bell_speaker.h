// The speaker on a terminal: there is no tone generator, only the bell. A run
// of tones (a little tune) rings it once, and the tones still take their time
// so the program's pacing stays as it was.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/devices.h"

namespace spokepad {

class TerminalSpeaker : public Speaker {
 public:
  // `ringBell` sounds the terminal's bell (the console's RingBell).
  TerminalSpeaker(std::function<void()> ringBell, Clock& clock)
      : ringBell_(std::move(ringBell)), clock_(clock) {}

  void Tone(int hertz, int ms) override;
  void Silence(int ms) override;
  void Beep() override;

  // A tone that starts less than this after the last tone ended belongs to
  // the same run.
  static constexpr int kRunGapMs = 250;

 private:
  std::function<void()> ringBell_;
  Clock& clock_;
  bool sounded_ = false;
  int64_t lastToneEndMs_ = 0;
};

}  // namespace spokepad
