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
#include <cstddef>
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

}  // namespace spokepad
