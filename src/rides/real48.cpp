#include "rides/real48.h"

#include <cmath>

#include "platform/runtime_error.h"

namespace spokepad {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;  // stored mantissa bits; a hidden 1 stands before them
constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
// The Pascal run-time error for a value too large for the format.
constexpr int kFloatingPointOverflow = 205;

}  // namespace

Real48 Real48::FromDouble(long double value) {
  std::optional<Real48> r = TryFromDouble(value);
  if (!r) RaiseRuntimeError(kFloatingPointOverflow, "Real48::FromDouble");
  return *r;
}

Real48 Real48::Saturated(long double value) {
  if (std::isnan(value)) return Real48{};
  if (std::optional<Real48> r = TryFromDouble(value)) return *r;
  Real48 largest;
  largest.bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  if (value < 0) largest.bytes[5] |= 0x80;
  return largest;
}

std::optional<Real48> Real48::TryFromDouble(long double value) {
  Real48 r;
  if (std::isnan(value) || std::isinf(value)) return std::nullopt;
  if (value == 0) return r;
  bool negative = std::signbit(value);
  int exponent2 = 0;
  // value = m * 2^exponent2 with 0.5 <= m < 1, exact.
  long double m = std::frexp(std::fabs(value), &exponent2);
  // 41 bits of significand: the 40 kept (hidden bit included) and the first
  // dropped one. Truncating the rest is exact to what the rounding looks at.
  uint64_t bits41 = static_cast<uint64_t>(std::ldexp(m, kFractionBits + 2));
  uint64_t mantissa = bits41 >> 1;
  if (bits41 & 1) ++mantissa;
  int exponent = exponent2 - 1 + kExponentBias;
  if (mantissa == (kHiddenBit << 1)) {  // the rounding carried out of the mantissa
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent <= 0) return r;  // too small: stored as 0
  if (exponent > 255) return std::nullopt;
  uint64_t fraction = mantissa - kHiddenBit;
  r.bytes[0] = static_cast<uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) r.bytes[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  if (negative) r.bytes[5] |= 0x80;
  return r;
}

long double Real48::ToDouble() const {
  if (bytes[0] == 0) return 0;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{bytes[1 + i]} << (8 * i);
  fraction &= kHiddenBit - 1;
  long double magnitude = std::ldexp(static_cast<long double>(kHiddenBit | fraction),
                                     static_cast<int>(bytes[0]) - kExponentBias - kFractionBits);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

}  // namespace spokepad
