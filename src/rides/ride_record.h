// One ride as stored in RIDEDATA.SP: 22 bytes, little-endian. The layout
// below is the one description of those bytes: the reader, the writer and
// every pass that reads a field straight from a file's bytes take their
// places from it.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "rides/real48.h"

namespace spokepad {

// Where one field lies in a record's bytes.
struct RecordField {
  int offset = 0;
  int size = 0;
  constexpr int End() const { return offset + size; }
};

// The fields in the file's order: eight 16-bit whole numbers, then the miles.
namespace ride_layout {

inline constexpr int kInt16Size = 2;
inline constexpr RecordField kMonth{0, kInt16Size};
inline constexpr RecordField kBike{kMonth.End(), kInt16Size};
inline constexpr RecordField kDay{kBike.End(), kInt16Size};
inline constexpr RecordField kHours{kDay.End(), kInt16Size};
inline constexpr RecordField kMinutes{kHours.End(), kInt16Size};
inline constexpr RecordField kStart{kMinutes.End(), kInt16Size};
inline constexpr RecordField kDestination{kStart.End(), kInt16Size};
inline constexpr RecordField kRoute{kDestination.End(), kInt16Size};
inline constexpr RecordField kMiles{kRoute.End(), static_cast<int>(real48_layout::kSize)};

}  // namespace ride_layout

inline constexpr int kRideRecordSize = ride_layout::kMiles.End();
static_assert(kRideRecordSize == 22, "a ride file holds records of 22 bytes");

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
  static RideRecord FromBytes(const uint8_t* bytes);  // reads kRideRecordSize bytes
};

// Each 16-bit field of the record and its place in the bytes.
struct Int16RecordField {
  int16_t RideRecord::*member;
  RecordField place;
};
inline constexpr std::array<Int16RecordField, 8> kInt16RecordFields = {{
    {&RideRecord::month, ride_layout::kMonth},
    {&RideRecord::bike, ride_layout::kBike},
    {&RideRecord::day, ride_layout::kDay},
    {&RideRecord::hours, ride_layout::kHours},
    {&RideRecord::minutes, ride_layout::kMinutes},
    {&RideRecord::start, ride_layout::kStart},
    {&RideRecord::destination, ride_layout::kDestination},
    {&RideRecord::route, ride_layout::kRoute},
}};

// One field read from a record's bytes, for a pass that needs a few fields of
// many records and not the records themselves.
inline int16_t Int16FieldAt(const char* record, RecordField field) {
  const auto* b = reinterpret_cast<const uint8_t*>(record + field.offset);
  return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
}
inline Real48 MilesAt(const char* record) {
  Real48 miles;
  std::memcpy(miles.bytes.data(), record + ride_layout::kMiles.offset, miles.bytes.size());
  return miles;
}

// On a little-endian machine a record's bytes are its fields as they lie in
// memory, where every field sits at its place of the layout, so the file is
// read and written by plain copies instead of field by field: a diary of a
// million rides is then loaded and saved at the speed of its bytes.
inline constexpr bool kRecordIsItsBytes =
    std::endian::native == std::endian::little && sizeof(RideRecord) == kRideRecordSize &&
    std::is_trivially_copyable_v<RideRecord> &&
    offsetof(RideRecord, month) == ride_layout::kMonth.offset &&
    offsetof(RideRecord, bike) == ride_layout::kBike.offset &&
    offsetof(RideRecord, day) == ride_layout::kDay.offset &&
    offsetof(RideRecord, hours) == ride_layout::kHours.offset &&
    offsetof(RideRecord, minutes) == ride_layout::kMinutes.offset &&
    offsetof(RideRecord, start) == ride_layout::kStart.offset &&
    offsetof(RideRecord, destination) == ride_layout::kDestination.offset &&
    offsetof(RideRecord, route) == ride_layout::kRoute.offset &&
    offsetof(RideRecord, miles) == ride_layout::kMiles.offset;

// The ride of the kRideRecordSize bytes at `bytes`.
inline RideRecord RideRecordAt(const char* bytes) {
  if constexpr (kRecordIsItsBytes) {
    RideRecord ride;
    std::memcpy(static_cast<void*>(&ride), bytes, kRideRecordSize);
    return ride;
  } else {
    return RideRecord::FromBytes(reinterpret_cast<const uint8_t*>(bytes));
  }
}

}  // namespace spokepad
