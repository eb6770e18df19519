// The devices of the commands, benchmarks and fuzz targets: a wait with a
// limit passes on the clock and ends, so nothing spins; a wait without one
// is refused at once, as no key can ever come.
#include "platform/silent_devices.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/context.h"
#include "linux/posix_data_folder.h"
#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

TEST(UnshownConsole, AWaitWithALimitPassesOnTheClockAndGivesNothing) {
  for (int limit : {0, 1, 250, 20000}) {
    QuietClock clock;
    UnshownConsole console(clock);
    EXPECT_FALSE(console.Poll(limit).has_value()) << limit;
    EXPECT_EQ(clock.NowMs(), limit);
  }
}

TEST(UnshownConsole, AWaitWithoutALimitIsRefused) {
  QuietClock clock;
  UnshownConsole console(clock);
  EXPECT_THROW(console.Poll(-1), std::logic_error);
}

TEST(QuietClock, TimePassesOnlyInSleepsAndTodayIsTheDateGiven) {
  QuietClock clock(CalendarDate{2024, 7, 4});
  EXPECT_EQ(clock.NowMs(), 0);
  clock.SleepMs(-5);
  clock.SleepMs(40);
  EXPECT_EQ(clock.NowMs(), 40);
  EXPECT_EQ(clock.Today().year, 2024);
  EXPECT_EQ(clock.Today().month, 7);
  EXPECT_EQ(clock.Today().day, 4);
}

// The program's timed waits end on these devices after their time, with a
// handful of polls, not a loop of empty ones.
TEST(SilentDevices, TheProgramsTimedWaitEndsAfterItsTime) {
  test::TempDir dir;
  PosixDataFolder folder(dir.path());
  QuietClock clock;
  struct CountingConsole : UnshownConsole {
    using UnshownConsole::UnshownConsole;
    std::optional<InputEvent> Poll(int timeoutMs) override {
      ++polls;
      return UnshownConsole::Poll(timeoutMs);
    }
    int polls = 0;
  } console(clock);
  SilentSpeaker speaker;
  NoPrinter printer;
  OffscreenPictureDisplay display;
  Context ctx(Devices{console, clock, speaker, printer, display}, folder);
  WaitForKey(ctx, 5000);
  EXPECT_EQ(clock.NowMs(), 4900);
  EXPECT_LE(console.polls, 2);
}

}  // namespace
}  // namespace spokepad
