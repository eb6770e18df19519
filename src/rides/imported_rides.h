// The diary an import leaves: the rides read from its files joined to the
// rides already there, or in their place, doubles left out unless asked for.
#pragma once
#include <cstddef>
#include <span>
#include <utility>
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

// What a diary read a run of rides at a time says of its order: whether it
// is in date order, and if so where each date's rides end. A diary in order
// that an import only adds to keeps every present ride's bytes, and the
// added rides go among them where the sort puts them.
class PresentRideOrder {
 public:
  void Take(std::span<const RideRecord> present);
  // In date order, and of few enough dates to be placed (a diary's dates;
  // a hostile file of all sorts of numbers is joined the plain way).
  bool InOrder() const { return inOrder_; }
  // How many present rides come before a ride of `dateKey` that is added
  // (those of an earlier date or the same one).
  size_t RidesBefore(int dateKey) const;

 private:
  static constexpr size_t kMostDates = 4096;
  bool inOrder_ = true;
  size_t count_ = 0;
  std::vector<std::pair<int, size_t>> dateEnds_;  // each date and the count of rides up to its last
};

// The rides an import adds to a diary in date order, in the order they
// go in, each with the count of present rides before it: the table
// JoinImportedRides makes is the present rides with these put in.
struct AddedRides {
  std::vector<RideRecord> rides;
  std::vector<size_t> presentBefore;
  size_t doubles = 0;
};
// `leftOut`: the doubles, as FindDoubles or FindRepeatedReads give them.
AddedRides PlaceAddedRides(const PresentRideOrder& order, const std::vector<IncomingRide>& incoming,
                           const std::vector<bool>& leftOut);

}  // namespace spokepad
