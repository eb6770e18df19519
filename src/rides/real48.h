// The 6-byte real in which miles are stored (exponent byte biased by 129,
// 39-bit mantissa with a hidden leading 1, sign in the top bit of byte 5).
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/extended_real.h"

namespace spokepad {

struct Real48 {
  std::array<uint8_t, 6> bytes{};  // all zero: the value 0

  static Real48 FromDouble(long double value);  // rounds on the first dropped bit
  // The same, or none for a value beyond the format's range (or no number).
  static std::optional<Real48> TryFromDouble(long double value);
  // The same, with a value beyond the range held at the largest value of its
  // sign (no number counts as 0).
  static Real48 Saturated(long double value);
  // The same two from a value's parts.
  static std::optional<Real48> TryFromParts(const ExtendedParts& value);
  static Real48 Saturated(const ExtendedParts& value);
  long double ToDouble() const;  // exact
  bool operator==(const Real48&) const = default;
};

// A computed value stored and read back, as a running total is. Only sums
// and quotients of values from a ride file written elsewhere can pass the
// format's range (about 1.7e38); such a value is kept as it is, so that a
// report shows it instead of ending.
long double RoundToReal48(long double value);
// RoundToReal48(a + b) on the parts of the values: the sum worked out with
// integer operations as the hardware adds, then rounded. A running total
// grows by this without passing through the floating-point unit's memory
// form at every ride, which costs more than the arithmetic.
ExtendedParts SumRoundedToReal48(const ExtendedParts& a, const ExtendedParts& b);
// A Real48's value as extended parts (exact).
ExtendedParts PartsOf(const Real48& value);

}  // namespace spokepad
