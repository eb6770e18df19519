// Small diaries for the graphic report's tests: rides that differ only in
// what the report looks at (date, bike, time, miles).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "rides/ride_fixtures.h"
#include "rides/ride_table.h"

namespace spokepad::test {

// The arguments in the order the graphic report looks at them.
inline RideRecord ReportRide(int month, int day, int bike, int hours, int minutes,
                             long double miles) {
  return MakeRide(month, day, miles, hours, minutes, bike);
}

inline RideTable ReportTable(std::vector<RideRecord> rides) {
  RideTable table;
  table.slots = std::move(rides);
  return table;
}

}  // namespace spokepad::test
