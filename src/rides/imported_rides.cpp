#include "rides/imported_rides.h"

#include <utility>

#include "rides/ride_doubles.h"
#include "rides/ride_file.h"

namespace spokepad {

ImportedRides JoinImportedRides(RideTable present, std::vector<IncomingRide> incoming,
                                const ImportLists& lists, ImportRule rule) {
  ImportedRides joined;
  // A replacing import is the whole diary: two equal rides in it are two
  // rides (the same way to work twice in a day), as in the export it most
  // often comes from.
  const std::vector<bool> leftOut = rule.allowDoubles || rule.replace
                                        ? FindRepeatedReads(incoming)
                                        : FindDoubles(present, incoming, lists);
  std::vector<RideRecord> kept;
  for (size_t i = 0; i < incoming.size(); ++i) {
    if (leftOut[i]) {
      ++joined.doubles;
    } else {
      kept.push_back(incoming[i].ride);
    }
  }
  std::vector<IncomingRide>().swap(incoming);
  joined.added = kept.size();
  if (!rule.replace) joined.rides = std::move(present);
  joined.rides.slots.insert(joined.rides.slots.end(), kept.begin(), kept.end());
  SortRidesByDate(joined.rides);
  return joined;
}

}  // namespace spokepad
