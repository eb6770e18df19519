// The machine's clock: monotonic milliseconds for timed waits, the local
// calendar date for new rides.
#pragma once
#include "platform/devices.h"

namespace spokepad {

class SystemClock : public Clock {
 public:
  int64_t NowMs() override;
  void SleepMs(int ms) override;
  CalendarDate Today() override;
};

}  // namespace spokepad
