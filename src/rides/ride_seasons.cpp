#include "rides/ride_seasons.h"

#include "rides/ride_doubles.h"

namespace spokepad {

std::map<int, size_t> CountSeasons(const std::vector<IncomingRide>& incoming) {
  const std::vector<bool> repeated = FindRepeatedReads(incoming);
  std::map<int, size_t> counts;
  for (size_t i = 0; i < incoming.size(); ++i) {
    // A diary's CSV row has no year (season 0); an activity list's row has.
    const bool counted = incoming[i].identity ? !repeated[i] : incoming[i].season != 0;
    if (counted) ++counts[incoming[i].season];
  }
  return counts;
}

std::map<int, std::vector<IncomingRide>> SplitBySeason(const std::vector<IncomingRide>& incoming) {
  std::map<int, std::vector<IncomingRide>> seasons;
  for (const IncomingRide& ride : incoming) seasons[ride.season].push_back(ride);
  return seasons;
}

}  // namespace spokepad
