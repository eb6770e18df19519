#include "reports/season_totals.h"

#include <algorithm>
#include <utility>

namespace spokepad {

void SeasonFigures::Add(const RideRecord& ride) {
  totals.Add(ride);
  longestMiles = std::max(longestMiles, ride.miles.ToLongDouble());
}

size_t SeasonsTally::BikeNamed(const std::string& name) {
  auto found = std::find_if(table_.bikes.begin(), table_.bikes.end(),
                            [&name](const BikeSeasons& bike) { return bike.name == name; });
  if (found != table_.bikes.end()) return static_cast<size_t>(found - table_.bikes.begin());
  BikeSeasons& added = table_.bikes.emplace_back();
  added.name = name;
  // The seasons before it had no such bike: rows of nothing.
  added.bySeason.resize(table_.seasons.size());
  return table_.bikes.size() - 1;
}

void SeasonsTally::AddSeason(std::string name, const ReportBikeList& bikes,
                             const RideTable& rides) {
  table_.seasons.push_back(std::move(name));
  for (BikeSeasons& bike : table_.bikes) bike.bySeason.emplace_back();
  // Where the list names a bike, the rides on its position are its own; an
  // equal name further down the list is the same bike, as the reports take
  // the first of equal names.
  // Places in the table, not references: adding a bike may move the others.
  std::vector<size_t> byPosition;
  const int named = bikes.allBikesIndex() - 1;
  for (int position = 1; position <= named; ++position)
    byPosition.push_back(BikeNamed(bikes.entries[static_cast<size_t>(position - 1)]));
  SeasonFigures& season = table_.bySeason.emplace_back();
  for (const RideRecord& ride : rides.slots) {
    season.Add(ride);
    table_.allSeasons.Add(ride);
    if (ride.bike < 1 || ride.bike > named) continue;
    BikeSeasons& bike = table_.bikes[byPosition[static_cast<size_t>(ride.bike - 1)]];
    bike.bySeason.back().Add(ride);
    bike.allSeasons.Add(ride);
  }
}

}  // namespace spokepad
