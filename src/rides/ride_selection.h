// Which rides a report covers: one bike or every bike, and one month or the
// whole year.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rides/month_names.h"
#include "rides/ride_record.h"

namespace spokepad {

struct RideSelection {
  // The bike's position in the bike list; none for every bike.
  std::optional<int> bike;
  int time = kWholeYear;  // 1 to 12 a month, kWholeYear the whole year

  // A choice from a bike list whose entry `allBikesIndex` stands for every bike.
  static RideSelection FromBikeEntry(int bikeEntry, int allBikesIndex, int time) {
    RideSelection selection;
    if (bikeEntry != allBikesIndex) selection.bike = bikeEntry;
    selection.time = time;
    return selection;
  }
};

bool IsSelected(const RideRecord& ride, const RideSelection& selection);

}  // namespace spokepad
