#include "rides/imported_rides.h"

#include <utility>

#include "rides/ride_doubles.h"
#include "rides/ride_file.h"

namespace spokepad {

ImportedRides JoinImportedRides(RideTable present, std::vector<RideRecord> incoming,
                                const ImportLists& lists, ImportRule rule) {
  ImportedRides joined;
  std::vector<RideRecord> kept;
  if (rule.allowDoubles || rule.replace) {
    // A replacing import is the whole diary: two equal rides in it are two
    // rides (the same way to work twice in a day), as in the export it
    // most often comes from.
    kept = std::move(incoming);
  } else {
    const std::vector<bool> isDouble = FindDoubles(present, incoming, lists);
    for (size_t i = 0; i < incoming.size(); ++i) {
      if (isDouble[i]) {
        ++joined.doubles;
      } else {
        kept.push_back(incoming[i]);
      }
    }
    std::vector<RideRecord>().swap(incoming);
  }
  joined.added = kept.size();
  if (!rule.replace) joined.rides = std::move(present);
  joined.rides.slots.insert(joined.rides.slots.end(), kept.begin(), kept.end());
  SortRidesByDate(joined.rides);
  return joined;
}

}  // namespace spokepad
