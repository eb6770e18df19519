// Doubles: a ride equal in every field to one already in the diary, or to
// one earlier in the same import, is most likely the same ride read twice
// (an export imported back, a device folder imported again).
#pragma once
#include <cstddef>
#include <vector>

#include "rides/import_names.h"
#include "rides/ride_table.h"

namespace spokepad {

// Which of `incoming` are doubles. Names are compared as names: a ride
// naming the second of two equal names in a list is equal to one naming the
// first. `lists` are the lists after the import (they begin with the
// present names, so the present rides' positions hold there too).
std::vector<bool> FindDoubles(const RideTable& present, const std::vector<RideRecord>& incoming,
                              const ImportLists& lists);

}  // namespace spokepad
