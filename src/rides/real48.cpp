#include "rides/real48.h"

#include <bit>

#include "platform/extended_real.h"
#include "platform/runtime_error.h"

namespace spokepad {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;  // stored mantissa bits; a hidden 1 stands before them
constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
// An extended real carries 64 significant bits, a Real48 40: the low 24 go.
constexpr int kDroppedBits = 64 - (kFractionBits + 1);
// The Pascal run-time error for a value too large for the format.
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
  Real48 largest;
  largest.bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  if (value.negative) largest.bytes[5] |= 0x80;
  return largest;
}

std::optional<Real48> Real48::TryFromDouble(long double value) {
  return TryFromParts(ExtendedParts::Of(value));
}

std::optional<Real48> Real48::TryFromParts(const ExtendedParts& value) {
  std::optional<Rounded> rounded = RoundTo40Bits(value);
  if (!rounded) return std::nullopt;
  Real48 r;
  if (rounded->mantissa == 0) return r;
  if (rounded->exponent > 255) return std::nullopt;
  const uint64_t fraction = rounded->mantissa - kHiddenBit;
  r.bytes[0] = static_cast<uint8_t>(rounded->exponent);
  for (int i = 0; i < 5; ++i) r.bytes[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  if (rounded->negative) r.bytes[5] |= 0x80;
  return r;
}

long double Real48::ToDouble() const {
  if (bytes[0] == 0) return 0;
  return PartsOf(*this).Value();
}

long double RoundToReal48(long double value) {
  std::optional<Rounded> rounded = RoundTo40Bits(ExtendedParts::Of(value));
  if (!rounded || rounded->exponent > 255) return value;
  if (rounded->mantissa == 0) return 0;
  return ValueOf(rounded->mantissa, rounded->exponent, rounded->negative);
}

namespace {

bool IsNormal(const ExtendedParts& p) {
  return p.exponent != 0 && p.exponent != ExtendedParts::kMaxExponent && (p.significand >> 63) != 0;
}

// The common case of a running total: two normal values of one sign whose
// rounded sum a Real48 holds. Written out straight, without the general
// case's turns, as it runs for every ride of every report.
bool SumOfOneSign(const ExtendedParts& a, const ExtendedParts& b, ExtendedParts& result) {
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
  const int exponent48 = exponent - ExtendedParts::kExponentBias + kExponentBias;
  if (exponent48 < 1 || exponent48 > 255) return false;
  result.negative = a.negative;
  result.exponent = exponent;
  result.significand = mantissa << kDroppedBits;
  return true;
}

}  // namespace

ExtendedParts SumRoundedToReal48(const ExtendedParts& a, const ExtendedParts& b) {
  ExtendedParts fast;
  if (SumOfOneSign(a, b, fast)) return fast;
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

ExtendedParts PartsOf(const Real48& value) {
  ExtendedParts parts;
  if (value.bytes[0] == 0) return parts;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{value.bytes[1 + i]} << (8 * i);
  fraction &= kHiddenBit - 1;
  parts.negative = (value.bytes[5] & 0x80) != 0;
  parts.exponent = value.bytes[0] - kExponentBias + ExtendedParts::kExponentBias;
  parts.significand = (kHiddenBit | fraction) << kDroppedBits;
  return parts;
}

}  // namespace spokepad
