// Doubles. One activity read twice (a head unit's FIT and a phone's GPX of
// the same ride, a file and its compressed copy) has the same start to the
// second and about the same distance: it is one ride. Two activities with
// different starts are two rides, however equal their figures (out and back
// on one day). The diary keeps no start times, so against it a ride is left
// out only as many times as equal rides already stand there; CSV rows, which
// carry nothing to tell two equal ones apart, are also doubles of an equal
// row earlier in the import, since an export imported back is far more
// common than two equal rides meant twice (--allow-doubles takes them).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "rides/import_names.h"
#include "rides/incoming_ride.h"
#include "rides/ride_table.h"

namespace spokepad {

// Two distances this close are one distance measured twice (a device's
// own figure beside a track's length).
inline constexpr double kSameDistanceShare = 0.01;

// Which of `incoming` are later reads of an activity read earlier in it.
std::vector<bool> FindRepeatedReads(const std::vector<IncomingRide>& incoming);

// Which of `incoming` are left out: the repeated reads, the CSV rows equal
// to an earlier one, and of the rest, for each ride, as many of those equal
// to it as the present rides hold (the first ones in import order). Names
// are compared as names: a ride naming the second of two equal names in a
// list is equal to one naming the first. `lists` are the lists after the
// import (they begin with the present names, so the present rides'
// positions hold there too).
std::vector<bool> FindDoubles(const RideTable& present, const std::vector<IncomingRide>& incoming,
                              const ImportLists& lists);

// FindDoubles for a diary read a run of rides at a time: the present rides
// are handed to Take in file order, and Finish gives what FindDoubles gives.
// `incoming` and `lists` must outlive it.
class DoublesAmongPresent {
 public:
  DoublesAmongPresent(const std::vector<IncomingRide>& incoming, const ImportLists& lists);
  void Take(std::span<const RideRecord> present);
  std::vector<bool> Finish();

 private:
  struct EqualRides {
    size_t standing = 0;   // equal present rides not yet matched
    bool rowSeen = false;  // an equal CSV row has been taken
  };
  struct KeyHash {
    size_t operator()(const std::array<uint8_t, kRideRecordSize>& key) const;
  };
  const std::vector<IncomingRide>& incoming_;
  const ImportLists& lists_;
  std::vector<bool> doubles_;
  std::unordered_map<std::array<uint8_t, kRideRecordSize>, EqualRides, KeyHash> equal_;
  std::vector<EqualRides*> groups_;
  std::vector<bool> dates_;
};

}  // namespace spokepad
