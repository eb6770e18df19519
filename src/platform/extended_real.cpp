#include "platform/extended_real.h"

#include <cstring>

namespace spokepad {

// The 80 bits lie in the first ten bytes: the significand little-endian,
// then the exponent with the sign in its top bit.
ExtendedParts ExtendedParts::Of(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  ExtendedParts parts;
  std::memcpy(&parts.significand, bytes, 8);
  const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
  parts.negative = (top & 0x8000) != 0;
  parts.exponent = static_cast<int>(top & 0x7FFF);
  return parts;
}

long double ExtendedParts::Value() const {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  const unsigned top = (static_cast<unsigned>(exponent) & 0x7FFF) | (negative ? 0x8000U : 0U);
  bytes[8] = static_cast<unsigned char>(top);
  bytes[9] = static_cast<unsigned char>(top >> 8);
  long double value;
  std::memcpy(&value, bytes, sizeof bytes);
  return value;
}

}  // namespace spokepad
