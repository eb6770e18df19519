// The parts of an extended real (the x87 80-bit long double): sign, biased
// exponent and the 64-bit significand with its explicit leading bit. Working
// on these directly lets the number code round and print exactly with
// integer operations instead of the floating-point library. Inline: the
// running totals of a long diary take these apart and back millions of times.
#pragma once
#include <cstdint>
#include <cstring>
#include <limits>

namespace spokepad {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the number code reads long double as the x87 extended format");

struct ExtendedParts {
  static constexpr int kExponentBias = 16383;
  static constexpr int kMaxExponent = 0x7FFF;  // infinities and NaNs

  bool negative = false;
  int exponent = 0;          // biased; 0 for zero and subnormal values
  uint64_t significand = 0;  // bit 63 is the leading 1 of a normal value

  // value = significand * 2^(exponent - kExponentBias - 63) for a normal value.
  // The 80 bits lie in the first ten bytes: the significand little-endian,
  // then the exponent with the sign in its top bit.
  static ExtendedParts Of(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    ExtendedParts parts;
    std::memcpy(&parts.significand, bytes, 8);
    const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
    parts.negative = (top & 0x8000) != 0;
    parts.exponent = static_cast<int>(top & 0x7FFF);
    return parts;
  }

  long double Value() const {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    const unsigned top = (static_cast<unsigned>(exponent) & 0x7FFF) | (negative ? 0x8000U : 0U);
    bytes[8] = static_cast<unsigned char>(top);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

  bool IsFinite() const { return exponent != kMaxExponent; }
};

}  // namespace spokepad
