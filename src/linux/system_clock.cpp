/*
 * Takes intervals from a clock that date changes cannot move, and dates from local time.
 */
#include "linux/system_clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace spokepad {

int64_t SystemClock::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

CalendarDate SystemClock::Today() {
  const time_t now = ::time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 100 and 0 become 2000 and 1.
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace spokepad
