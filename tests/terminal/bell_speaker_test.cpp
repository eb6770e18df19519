/*
 * Checks when the terminal speaker rings its bell and how long its sounds take, using a counting
 * callback and a virtual clock. A run of tones rings once, a long enough gap starts a new run, and
 * Beep rings on each call.
 */
#include "terminal/bell_speaker.h"

#include <gtest/gtest.h>

#include "support/test_devices.h"

namespace spokepad {
namespace {

// clock is declared before speaker because speaker's constructor is handed it.
struct SpeakerRig {
  test::VirtualClock clock;
  int bells = 0;
  TerminalSpeaker speaker{[this] { ++bells; }, clock};
};

TEST(TerminalSpeaker, ARunOfTonesRingsOnceAndTakesItsTime) {
  SpeakerRig rig;
  int64_t start = rig.clock.now;
  rig.speaker.Tone(440, 100);
  rig.speaker.Silence(50);
  rig.speaker.Tone(880, 100);
  rig.speaker.Tone(660, 200);
  EXPECT_EQ(rig.bells, 1);
  // 100 + 50 + 100 + 200: the silence takes its time as the tones do.
  EXPECT_EQ(rig.clock.now - start, 450);
}

TEST(TerminalSpeaker, ATuneAfterAPauseRingsAgain) {
  SpeakerRig rig;
  rig.speaker.Tone(440, 100);
  rig.speaker.Silence(TerminalSpeaker::kRunGapMs);
  rig.speaker.Tone(440, 100);
  EXPECT_EQ(rig.bells, 2);
  // Time that passes without a call to the speaker ends a run as well.
  rig.clock.SleepMs(1000);
  rig.speaker.Tone(440, 100);
  EXPECT_EQ(rig.bells, 3);
}

TEST(TerminalSpeaker, EveryBeepRings) {
  SpeakerRig rig;
  rig.speaker.Beep();
  rig.speaker.Beep();
  EXPECT_EQ(rig.bells, 2);
}

}  // namespace
}  // namespace spokepad
