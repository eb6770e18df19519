// The 6-byte real in which miles are stored (exponent byte biased by 129,
// 39-bit mantissa with a hidden leading 1, sign in the top bit of byte 5).
#pragma once
#include <array>
#include <cstdint>

namespace spokepad {

struct Real48 {
  std::array<uint8_t, 6> bytes{};  // all zero: the value 0

  static Real48 FromDouble(long double value);  // rounds on the first dropped bit
  long double ToDouble() const;                 // exact
  bool operator==(const Real48&) const = default;
};

// A computed value stored and read back, as a running total is.
inline long double RoundToReal48(long double value) {
  return Real48::FromDouble(value).ToDouble();
}

}  // namespace spokepad
