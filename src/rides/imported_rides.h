// The diary an import leaves: the rides read from its files joined to the
// rides already there, or in their place, doubles left out unless asked for.
#pragma once
#include <cstddef>
#include <vector>

#include "rides/import_names.h"
#include "rides/incoming_ride.h"
#include "rides/ride_table.h"

namespace spokepad {

struct ImportRule {
  bool replace = false;       // the files are the whole diary
  bool allowDoubles = false;  // a ride equal to one already there is taken too
};

struct ImportedRides {
  RideTable rides;     // sorted by date, as the entry form sorts when it saves
  size_t added = 0;    // how many of the incoming rides it holds
  size_t doubles = 0;  // how many were left out as doubles
};

// `lists` are the lists after the import (FindDoubles compares names there).
// One activity read twice is taken once whatever the rule: it is one ride.
ImportedRides JoinImportedRides(RideTable present, std::vector<IncomingRide> incoming,
                                const ImportLists& lists, ImportRule rule);

}  // namespace spokepad
