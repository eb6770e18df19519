// Small diaries for the graphic report's tests: rides that differ only in
// what the report looks at (date, bike, time, miles).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "rides/ride_table.h"

namespace spokepad::test {

inline RideRecord ReportRide(int month, int day, int bike, int hours, int minutes,
                             long double miles) {
  RideRecord r;
  r.month = static_cast<int16_t>(month);
  r.day = static_cast<int16_t>(day);
  r.bike = static_cast<int16_t>(bike);
  r.hours = static_cast<int16_t>(hours);
  r.minutes = static_cast<int16_t>(minutes);
  r.start = r.destination = r.route = 1;
  r.miles = Real48::FromDouble(miles);
  return r;
}

inline RideTable ReportTable(std::vector<RideRecord> rides) {
  RideTable table;
  table.slots = std::move(rides);
  return table;
}

}  // namespace spokepad::test
