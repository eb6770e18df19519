// The program-wide table of rides, loaded from and saved to RIDEDATA.SP.
#pragma once
#include <cstddef>
#include <vector>

#include "rides/ride_record.h"

namespace spokepad {

// The table has no fixed size: a file of any length loads whole and is saved
// whole (see README, "More than 900 rides").
struct RideTable {
  std::vector<RideRecord> slots;  // slot n (1-based) is slots[n - 1]; size() is the ride count
  int rideCount() const { return static_cast<int>(slots.size()); }
  RideRecord& Slot(int n) { return slots[static_cast<size_t>(n - 1)]; }
  const RideRecord& Slot(int n) const { return slots[static_cast<size_t>(n - 1)]; }
};

}  // namespace spokepad
