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
// The sum below in every case.
ExtendedParts SumRoundedToReal48Generally(const ExtendedParts& a, const ExtendedParts& b);

namespace real48_detail {

inline constexpr int kReal48Bias = 129;
inline constexpr uint64_t kHiddenBit = uint64_t{1} << 39;
inline constexpr int kDroppedBits = 24;

inline bool IsNormal(const ExtendedParts& p) {
  return p.exponent != 0 && p.exponent != ExtendedParts::kMaxExponent && (p.significand >> 63) != 0;
}

// The common case of a running total: two normal values of one sign whose
// rounded sum a Real48 holds. Written out straight, without the general
// case's turns, as it runs for every ride of every report.
inline bool SumOfOneSign(const ExtendedParts& a, const ExtendedParts& b, ExtendedParts& result) {
  using Wide = unsigned __int128;
  if (a.negative != b.negative || !IsNormal(a) || !IsNormal(b)) return false;
  const bool aFirst = a.exponent >= b.exponent;
  const ExtendedParts& large = aFirst ? a : b;
  const ExtendedParts& small = aFirst ? b : a;
  const int gap = large.exponent - small.exponent;
  // The sum at 127 bits, the leading bit at 126 or (after a carry) 127, with
  // every bit shifted out of the smaller folded into the lowest one.
  Wide sum = Wide{large.significand} << 63;
  if (gap >= 127) {
    sum |= 1;
  } else {
    const Wide little = Wide{small.significand} << 63;
    const Wide lost = little & ((Wide{1} << gap) - 1);
    sum += (little >> gap) | (lost != 0 ? 1 : 0);
  }
  int exponent = large.exponent;
  const int carry = static_cast<int>(sum >> 127);
  sum = (sum >> carry) | (sum & static_cast<Wide>(carry));
  exponent += carry;
  // To 64 bits, halves to even, as the hardware adds.
  uint64_t significand = static_cast<uint64_t>(sum >> 63);
  const uint64_t rest = static_cast<uint64_t>(sum) & ((uint64_t{1} << 63) - 1);
  const uint64_t half = uint64_t{1} << 62;
  significand += (rest > half || (rest == half && (significand & 1) != 0)) ? 1 : 0;
  if (significand == 0) {
    significand = uint64_t{1} << 63;
    ++exponent;
  }
  // Then to the 40 bits of a Real48, a set first dropped bit rounding up.
  const uint64_t kept41 = significand >> (kDroppedBits - 1);
  uint64_t mantissa = (kept41 >> 1) + (kept41 & 1);
  if (mantissa == (kHiddenBit << 1)) {
    mantissa >>= 1;
    ++exponent;
  }
  const int exponent48 = exponent - ExtendedParts::kExponentBias + kReal48Bias;
  if (exponent48 < 1 || exponent48 > 255) return false;
  result.negative = a.negative;
  result.exponent = exponent;
  result.significand = mantissa << kDroppedBits;
  return true;
}

}  // namespace real48_detail

// RoundToReal48(a + b) on the parts of the values: the sum worked out with
// integer operations as the hardware adds, then rounded. A running total
// grows by this without passing through the floating-point unit's memory
// form at every ride, which costs more than the arithmetic. Inline, with the
// general case out of line.
inline ExtendedParts SumRoundedToReal48(const ExtendedParts& a, const ExtendedParts& b) {
  ExtendedParts sum;
  if (real48_detail::SumOfOneSign(a, b, sum)) return sum;
  return SumRoundedToReal48Generally(a, b);
}
// A Real48's value as extended parts (exact).
ExtendedParts PartsOf(const Real48& value);

}  // namespace spokepad
