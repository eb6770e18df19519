// The parts of an extended real (the x87 80-bit long double): sign, biased
// exponent and the 64-bit significand with its explicit leading bit. Working
// on these directly lets the number code round and print exactly with
// integer operations instead of the floating-point library.
#pragma once
#include <cstdint>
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
  static ExtendedParts Of(long double value);
  long double Value() const;
  bool IsFinite() const { return exponent != kMaxExponent; }
};

}  // namespace spokepad
