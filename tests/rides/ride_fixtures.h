// Ride-file bytes for the ride tests, laid out by hand so that a fault in the
// record's own encoding shows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rides/ride_record.h"
#include "support/ride_maker.h"

namespace spokepad::test {

inline void AppendInt16(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The 22 bytes of a ride: month, bike, day, hours, minutes, start,
// destination, route, then the six bytes of the miles.
inline std::string RideBytes(const RideRecord& r) {
  std::string out;
  for (int v : {r.month, r.bike, r.day, r.hours, r.minutes, r.start, r.destination, r.route})
    AppendInt16(out, v);
  for (uint8_t b : r.miles.bytes) out.push_back(static_cast<char>(b));
  return out;
}

inline std::string RideFileBytes(const std::vector<RideRecord>& rides) {
  std::string out;
  for (const RideRecord& r : rides) out += RideBytes(r);
  return out;
}

}  // namespace spokepad::test
