#include "rides/ride_seasons.h"

#include "rides/ride_doubles.h"

namespace spokepad {

std::map<int, size_t> CountSeasons(const std::vector<IncomingRide>& incoming) {
  const std::vector<bool> repeated = FindRepeatedReads(incoming);
  std::map<int, size_t> counts;
  for (size_t i = 0; i < incoming.size(); ++i) {
    if (incoming[i].identity && !repeated[i]) ++counts[incoming[i].season];
  }
  return counts;
}

std::map<int, std::vector<IncomingRide>> SplitBySeason(const std::vector<IncomingRide>& incoming) {
  std::map<int, std::vector<IncomingRide>> seasons;
  for (const IncomingRide& ride : incoming) seasons[ride.season].push_back(ride);
  return seasons;
}

}  // namespace spokepad
