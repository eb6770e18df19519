/*
 * Converts a ride to its stored bytes and back, with both directions walking the same field table
 * so that their places cannot differ.
 */
#include "rides/ride_record.h"

#include <algorithm>

namespace spokepad {

std::array<uint8_t, kRideRecordSize> RideRecord::ToBytes() const {
  std::array<uint8_t, kRideRecordSize> out{};
  for (const Int16RecordField& field : kInt16RecordFields) {
    // A negative value goes through its 16-bit pattern: -2 becomes 0xFFFE and is stored as FE,
    // then FF.
    const auto value = static_cast<uint16_t>(this->*field.member);
    out[static_cast<size_t>(field.place.offset)] = static_cast<uint8_t>(value & 0xFF);
    out[static_cast<size_t>(field.place.offset) + 1] = static_cast<uint8_t>(value >> 8);
  }
  std::copy(miles.bytes.begin(), miles.bytes.end(), out.begin() + ride_layout::kMiles.offset);
  return out;
}

RideRecord RideRecord::FromBytes(const uint8_t* bytes) {
  RideRecord r;
  const auto* record = reinterpret_cast<const char*>(bytes);
  for (const Int16RecordField& field : kInt16RecordFields)
    r.*field.member = Int16FieldAt(record, field.place);
  r.miles = MilesAt(record);
  return r;
}

}  // namespace spokepad
