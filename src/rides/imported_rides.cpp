#include "rides/imported_rides.h"

#include <algorithm>
#include <iterator>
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

void PresentRideOrder::Take(std::span<const RideRecord> present) {
  for (const RideRecord& ride : present) {
    const int key = DateKey(ride);
    if (dateEnds_.empty() || dateEnds_.back().first != key) {
      if (!dateEnds_.empty() && key < dateEnds_.back().first) inOrder_ = false;
      if (!inOrder_ || dateEnds_.size() == kMostDates) {
        inOrder_ = false;
        return;
      }
      dateEnds_.emplace_back(key, count_);
    }
    ++count_;
    dateEnds_.back().second = count_;
  }
}

size_t PresentRideOrder::RidesBefore(int dateKey) const {
  // The last date not later than `dateKey`: every ride up to its end.
  const auto later = std::upper_bound(
      dateEnds_.begin(), dateEnds_.end(), dateKey,
      [](int key, const std::pair<int, size_t>& date) { return key < date.first; });
  return later == dateEnds_.begin() ? 0 : std::prev(later)->second;
}

AddedRides PlaceAddedRides(const PresentRideOrder& order, const std::vector<IncomingRide>& incoming,
                           const std::vector<bool>& leftOut) {
  AddedRides added;
  for (size_t i = 0; i < incoming.size(); ++i) {
    if (leftOut[i]) {
      ++added.doubles;
    } else {
      added.rides.push_back(incoming[i].ride);
    }
  }
  // The sort of the joined table is stable and the present rides come
  // first in it: among themselves the added rides keep their order for a
  // date, after the present rides of that date.
  std::stable_sort(
      added.rides.begin(), added.rides.end(),
      [](const RideRecord& a, const RideRecord& b) { return DateKey(a) < DateKey(b); });
  for (const RideRecord& ride : added.rides)
    added.presentBefore.push_back(order.RidesBefore(DateKey(ride)));
  return added;
}

}  // namespace spokepad
