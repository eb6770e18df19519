// One ride as stored in RIDEDATA.SP: 22 bytes, little-endian.
#pragma once
#include <array>
#include <cstdint>

#include "rides/real48.h"

namespace spokepad {

inline constexpr int kRideRecordSize = 22;

struct RideRecord {
  int16_t month = 0;
  int16_t bike = 0;
  int16_t day = 0;
  int16_t hours = 0;
  int16_t minutes = 0;
  int16_t start = 0;
  int16_t destination = 0;
  int16_t route = 0;
  Real48 miles;

  bool operator==(const RideRecord&) const = default;

  std::array<uint8_t, kRideRecordSize> ToBytes() const;
  static RideRecord FromBytes(const uint8_t* bytes);  // reads 22 bytes
};

}  // namespace spokepad
