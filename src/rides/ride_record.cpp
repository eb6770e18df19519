/*
 * Turns a ride into its 22 stored bytes and back: eight 16-bit fields, low byte first whatever the
 * machine, then the six miles bytes unchanged.
 */
#include "rides/ride_record.h"

#include <algorithm>

namespace spokepad {

namespace {

void PutInt16(uint8_t* out, int16_t value) {
  auto u = static_cast<uint16_t>(value);
  out[0] = static_cast<uint8_t>(u & 0xFF);
  out[1] = static_cast<uint8_t>(u >> 8);
}

int16_t GetInt16(const uint8_t* in) {
  // Going through uint16_t keeps the sign: bytes FF FF give 65535, then -1.
  return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}

}  // namespace

std::array<uint8_t, kRideRecordSize> RideRecord::ToBytes() const {
  std::array<uint8_t, kRideRecordSize> out{};
  // The order fixes each field's offset (hours, index 3, fills bytes 6 and 7) and must match
  // FromBytes.
  const int16_t fields[] = {month, bike, day, hours, minutes, start, destination, route};
  for (int i = 0; i < 8; ++i) PutInt16(out.data() + 2 * i, fields[i]);
  std::copy(miles.bytes.begin(), miles.bytes.end(), out.begin() + 16);
  return out;
}

RideRecord RideRecord::FromBytes(const uint8_t* bytes) {
  RideRecord r;
  int16_t* fields[] = {&r.month,   &r.bike,  &r.day,         &r.hours,
                       &r.minutes, &r.start, &r.destination, &r.route};
  for (int i = 0; i < 8; ++i) *fields[i] = GetInt16(bytes + 2 * i);
  std::copy(bytes + 16, bytes + kRideRecordSize, r.miles.bytes.begin());
  return r;
}

}  // namespace spokepad
