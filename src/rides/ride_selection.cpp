/*
 * Keeps a ride only when bike and month both match; an unset bike or kWholeYear matches every
 * ride.
 */
#include "rides/ride_selection.h"

namespace spokepad {

bool IsSelected(const RideRecord& ride, const RideSelection& selection) {
  bool bikeMatches = !selection.bike || ride.bike == *selection.bike;
  bool timeMatches = selection.time == kWholeYear || ride.month == selection.time;
  return bikeMatches && timeMatches;
}

}  // namespace spokepad
