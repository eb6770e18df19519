#include "rides/real48.h"

#include <bit>

#include "platform/extended_real.h"
#include "platform/runtime_error.h"

namespace spokepad {

namespace {

using real48_detail::kDroppedBits;
using real48_layout::kExponentBias;
using real48_layout::kFractionBits;
using real48_layout::kHiddenBit;
// The run-time error for a value too large for the format.
constexpr int kFloatingPointOverflow = 205;

// A value rounded to the 40 significant bits of the format, before its range
// is looked at: the 40-bit mantissa (hidden bit included) and the biased
// Real48 exponent, which may lie outside 1 to 255.
struct Rounded {
  uint64_t mantissa = 0;  // 0 for the value 0
  int exponent = 0;
  bool negative = false;
};

// None for an infinity or no number. Rounds on the first dropped bit: a set
// bit adds one unit to the magnitude, carrying into the exponent when the
// mantissa overflows. Every step is an integer operation on the exact bits.
std::optional<Rounded> RoundTo40Bits(const ExtendedParts& parts) {
  if (!parts.IsFinite()) return std::nullopt;
  Rounded r;
  r.negative = parts.negative;
  // Zero, and the subnormals far below the format's range.
  if (parts.exponent == 0 || parts.significand == 0) return r;
  // A significand without its leading bit does not come out of arithmetic;
  // read it as the value it spells all the same.
  const int unused = std::countl_zero(parts.significand);
  const uint64_t significand = parts.significand << unused;
  const uint64_t kept41 = significand >> (kDroppedBits - 1);
  r.mantissa = (kept41 >> 1) + (kept41 & 1);
  r.exponent = parts.exponent - unused - ExtendedParts::kExponentBias + kExponentBias;
  if (r.mantissa == (kHiddenBit << 1)) {  // the rounding carried out of the mantissa
    r.mantissa >>= 1;
    ++r.exponent;
  }
  if (r.exponent <= 0) r.mantissa = 0;  // too small: stored as 0
  return r;
}

long double ValueOf(uint64_t mantissa, int exponent, bool negative) {
  ExtendedParts parts;
  parts.negative = negative;
  parts.exponent = exponent - kExponentBias + ExtendedParts::kExponentBias;
  parts.significand = mantissa << kDroppedBits;
  return parts.Value();
}

}  // namespace

Real48 Real48::FromDouble(long double value) {
  std::optional<Real48> r = TryFromDouble(value);
  if (!r) RaiseRuntimeError(kFloatingPointOverflow, "Real48::FromDouble");
  return *r;
}

Real48 Real48::Saturated(long double value) {
  return Saturated(ExtendedParts::Of(value));
}

Real48 Real48::Saturated(const ExtendedParts& value) {
  const bool noNumber =
      value.exponent == ExtendedParts::kMaxExponent && (value.significand << 1) != 0;
  if (noNumber) return Real48{};
  if (std::optional<Real48> r = TryFromParts(value)) return *r;
  return OfParts(255, kHiddenBit - 1, value.negative);
}

std::optional<Real48> Real48::TryFromDouble(long double value) {
  return TryFromParts(ExtendedParts::Of(value));
}

std::optional<Real48> Real48::TryFromParts(const ExtendedParts& value) {
  std::optional<Rounded> rounded = RoundTo40Bits(value);
  if (!rounded) return std::nullopt;
  if (rounded->mantissa == 0) return Real48{};
  if (rounded->exponent > 255) return std::nullopt;
  return OfParts(rounded->exponent, rounded->mantissa - kHiddenBit, rounded->negative);
}

Real48 Real48::OfParts(int exponentByte, uint64_t fraction, bool negative) {
  using namespace real48_layout;
  Real48 r;
  r.bytes[kExponentByte] = static_cast<uint8_t>(exponentByte);
  for (size_t i = kFirstFractionByte; i < kSize; ++i)
    r.bytes[i] = static_cast<uint8_t>(fraction >> (8 * (i - kFirstFractionByte)));
  if (negative) r.bytes[kSignByte] |= kSignBit;
  return r;
}

namespace {

// 2^(e - 129 - 39) for every exponent byte e: a Real48's value is its 40-bit
// mantissa times this, exactly. Multiplying on the floating-point unit is
// much quicker than putting the value's ten bytes together in memory and
// loading them, which stalls the processor on every ride.
struct MantissaScales {
  long double of[256] = {};
  MantissaScales() {
    long double scale = 1;
    for (int i = 0; i < kExponentBias + kFractionBits - 1; ++i) scale /= 2;  // 2^-167, exact
    for (int e = 1; e < 256; ++e) {
      of[e] = scale;
      scale *= 2;
    }
  }
};
const MantissaScales kMantissaScales;

}  // namespace

long double Real48::ToLongDouble() const {
  if (IsZero()) return 0;
  const auto mantissa = static_cast<int64_t>(Mantissa());
  const long double magnitude =
      static_cast<long double>(mantissa) * kMantissaScales.of[ExponentByte()];
  return IsNegative() ? -magnitude : magnitude;
}

long double RoundToReal48(long double value) {
  std::optional<Rounded> rounded = RoundTo40Bits(ExtendedParts::Of(value));
  if (!rounded || rounded->exponent > 255) return value;
  if (rounded->mantissa == 0) return 0;
  return ValueOf(rounded->mantissa, rounded->exponent, rounded->negative);
}

ExtendedParts SumRoundedToReal48Generally(const ExtendedParts& a, const ExtendedParts& b) {
  std::optional<ExtendedParts> sum = AddExtended(a, b);
  // What the integer sum leaves out (no number, an overflow, a subnormal)
  // the hardware adds.
  if (!sum) return ExtendedParts::Of(RoundToReal48(a.Value() + b.Value()));
  std::optional<Rounded> rounded = RoundTo40Bits(*sum);
  if (!rounded || rounded->exponent > 255) return *sum;
  ExtendedParts result;
  if (rounded->mantissa == 0) return result;
  result.negative = rounded->negative;
  result.exponent = rounded->exponent - kExponentBias + ExtendedParts::kExponentBias;
  result.significand = rounded->mantissa << kDroppedBits;
  return result;
}

}  // namespace spokepad
