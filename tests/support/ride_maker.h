// The one maker of rides from their values, shared by the tests, the
// benchmarks and the fuzz targets (the spokepad_ride_maker library), so
// that a change to the ride record is made in one place.
#pragma once
#include <cstdint>

#include "rides/real48.h"
#include "rides/ride_record.h"

namespace spokepad::test {

// A ride's values; what a caller leaves out is a ride of an hour on the first
// bike, between the first start and destination by the first route.
struct RideFields {
  int month = 1;
  int day = 1;
  int bike = 1;
  int hours = 1;
  int minutes = 0;
  long double miles = 0;
  int start = 1;
  int destination = 1;
  int route = 1;
};

inline RideRecord MakeRide(const RideFields& f) {
  RideRecord r;
  r.month = static_cast<int16_t>(f.month);
  r.day = static_cast<int16_t>(f.day);
  r.bike = static_cast<int16_t>(f.bike);
  r.hours = static_cast<int16_t>(f.hours);
  r.minutes = static_cast<int16_t>(f.minutes);
  r.start = static_cast<int16_t>(f.start);
  r.destination = static_cast<int16_t>(f.destination);
  r.route = static_cast<int16_t>(f.route);
  r.miles = Real48::FromDouble(f.miles);
  return r;
}

// The same with the values in the order of a diary's line: date, miles, time,
// then the names.
inline RideRecord MakeRide(int month, int day, long double miles, int hours = 1, int minutes = 0,
                           int bike = 1, int start = 1, int destination = 1, int route = 1) {
  return MakeRide(RideFields{month, day, bike, hours, minutes, miles, start, destination, route});
}

}  // namespace spokepad::test
