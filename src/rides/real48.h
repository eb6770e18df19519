// The 6-byte real in which miles are stored (exponent byte biased by 129,
// 39-bit mantissa with a hidden leading 1, sign in the top bit of byte 5).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/extended_real.h"

namespace spokepad {

// Where the parts of a Real48 lie in its six bytes. Whatever takes a Real48
// apart or puts one together, the fast paths included, reads them from here
// (through the accessors of Real48 below), so the format is written down once.
namespace real48_layout {

inline constexpr size_t kSize = 6;
// The exponent, biased by kExponentBias; 0 is the value 0, whatever follows.
inline constexpr size_t kExponentByte = 0;
inline constexpr int kExponentBias = 129;
// The fraction's 39 bits, lowest byte first, from this byte to the last; the
// leading 1 of the mantissa is not stored.
inline constexpr size_t kFirstFractionByte = 1;
inline constexpr int kFractionBits = 39;
inline constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
// The sign, in the top bit of the last byte, above the fraction.
inline constexpr size_t kSignByte = kSize - 1;
inline constexpr uint8_t kSignBit = 0x80;

static_assert(8 * (kSize - kFirstFractionByte) == kFractionBits + 1,
              "the fraction and the sign fill the bytes after the exponent");

}  // namespace real48_layout

struct Real48 {
  std::array<uint8_t, real48_layout::kSize> bytes{};  // all zero: the value 0

  // The stored exponent byte (0 for the value 0).
  int ExponentByte() const { return bytes[real48_layout::kExponentByte]; }
  bool IsZero() const { return ExponentByte() == 0; }
  bool IsNegative() const {
    return (bytes[real48_layout::kSignByte] & real48_layout::kSignBit) != 0;
  }
  // The 39 stored bits of the mantissa, without its leading 1.
  uint64_t Fraction() const {
    using namespace real48_layout;
    uint64_t bits = 0;
    for (size_t i = kFirstFractionByte; i < kSize; ++i)
      bits |= uint64_t{bytes[i]} << (8 * (i - kFirstFractionByte));
    return bits & (kHiddenBit - 1);
  }
  // The 40-bit mantissa, its leading 1 included (of a value other than 0).
  uint64_t Mantissa() const { return real48_layout::kHiddenBit | Fraction(); }
  // The Real48 of these parts: an exponent byte of 1 to 255, a fraction below
  // 2^39.
  static Real48 OfParts(int exponentByte, uint64_t fraction, bool negative);

  static Real48 FromDouble(long double value);  // rounds on the first dropped bit
  // The same, or none for a value beyond the format's range (or no number).
  static std::optional<Real48> TryFromDouble(long double value);
  // The same, with a value beyond the range held at the largest value of its
  // sign (no number counts as 0).
  static Real48 Saturated(long double value);
  // The same two from a value's parts.
  static std::optional<Real48> TryFromParts(const ExtendedParts& value);
  static Real48 Saturated(const ExtendedParts& value);
  long double ToLongDouble() const;  // exact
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

using real48_layout::kHiddenBit;
inline constexpr int kReal48Bias = real48_layout::kExponentBias;
// An extended real carries 64 significant bits, a Real48 40: the low 24 go.
inline constexpr int kDroppedBits = 64 - (real48_layout::kFractionBits + 1);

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

// The whole units of a total that a positive value adds (see below): its
// 64-bit significand measured in steps `gap` (1 to 63) binary places lower,
// rounded halves to even, then rounded to units on the first dropped bit.
inline uint64_t UnitsAdded(uint64_t significand, int gap) {
  uint64_t steps = significand >> gap;
  const uint64_t rest = significand & ((uint64_t{1} << gap) - 1);
  const uint64_t half = uint64_t{1} << (gap - 1);
  steps += (rest > half || (rest == half && (steps & 1) != 0)) ? 1 : 0;
  return (steps >> kDroppedBits) + ((steps >> (kDroppedBits - 1)) & 1);
}

// The commonest case of all: a positive total already held as a Real48 grows
// by a smaller positive value and stays within its power of two. The total
// is then a whole number of its units u (one unit of its 40-bit mantissa),
// and the sum rounds to the total plus a whole number of units that depends
// only on the value added and u: the value measured in 64-bit steps of the
// total's size (u / 2^24), rounded halves to even (adding the total, a
// multiple of 2^24 steps, changes neither the rounding nor the parity), then
// rounded to whole units on its first dropped bit. No wide integers, and no
// look at where the leading bit lands: the new mantissa staying below 2^40
// shows that the exact sum stayed within the power of two.
inline bool SumWithinTheTotalsPowerOfTwo(const ExtendedParts& total, const ExtendedParts& added,
                                         ExtendedParts& result) {
  constexpr uint64_t kLowBits = (uint64_t{1} << kDroppedBits) - 1;
  if (total.negative || added.negative || !IsNormal(total) || !IsNormal(added) ||
      (total.significand & kLowBits) != 0)
    return false;
  const int exponent48 = total.exponent - ExtendedParts::kExponentBias + kReal48Bias;
  if (exponent48 < 1 || exponent48 > 255) return false;
  const int gap = total.exponent - added.exponent;
  if (gap < 1 || gap > 63) return false;
  const uint64_t mantissa =
      (total.significand >> kDroppedBits) + UnitsAdded(added.significand, gap);
  // Past 2^40 - 1 the exact sum may have reached the next power of two,
  // where the units are twice as large: the general sum decides.
  if (mantissa >= (kHiddenBit << 1)) return false;
  result.negative = false;
  result.exponent = total.exponent;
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
  if (real48_detail::SumWithinTheTotalsPowerOfTwo(a, b, sum)) return sum;
  if (real48_detail::SumOfOneSign(a, b, sum)) return sum;
  return SumRoundedToReal48Generally(a, b);
}
// A Real48's value as extended parts (exact). Inline: every ride of a report
// passes through it.
inline ExtendedParts PartsOf(const Real48& value) {
  using namespace real48_detail;
  ExtendedParts parts;
  if (value.IsZero()) return parts;
  parts.negative = value.IsNegative();
  parts.exponent = value.ExponentByte() - kReal48Bias + ExtendedParts::kExponentBias;
  parts.significand = value.Mantissa() << kDroppedBits;
  return parts;
}

}  // namespace spokepad
