/*
 * Times each tone by sleeping; Silence leaves lastToneEndMs_ alone, so a 250 ms pause makes the
 * next tone ring again.
 */
#include "terminal/bell_speaker.h"

namespace spokepad {

void TerminalSpeaker::Tone(int /*hertz*/, int ms) {
  if (!sounded_ || clock_.NowMs() - lastToneEndMs_ >= kRunGapMs) ringBell_();
  sounded_ = true;
  clock_.SleepMs(ms);
  lastToneEndMs_ = clock_.NowMs();
}

void TerminalSpeaker::Silence(int ms) {
  clock_.SleepMs(ms);
}

void TerminalSpeaker::Beep() {
  ringBell_();
}

}  // namespace spokepad
