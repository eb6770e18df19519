#include "rides/exact_miles_text.h"

#include <algorithm>
#include <cstdint>

namespace spokepad {

namespace {

using Wide = unsigned __int128;

using real48_layout::kExponentBias;
using real48_layout::kFractionBits;
using real48_layout::kHiddenBit;
// 2^-13 to below 2^64: every product below stays within 128 bits.
constexpr int kLowestExponent = kExponentBias - 13;
constexpr int kHighestExponent = kExponentBias + 63;
constexpr int kMostDigits = 21;

Wide PowerOfTen(int n) {
  Wide p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// n / d and n % d, in 64 bits where both fit: a division of 128 bits is a
// call many times slower, and nearly every ride's miles fit.
struct QuotientAndRest {
  Wide quotient;
  Wide rest;
};
QuotientAndRest Divided(Wide n, Wide d) {
  constexpr Wide kNarrow = ~uint64_t{0};
  if (n <= kNarrow && d <= kNarrow) {
    const auto narrowN = static_cast<uint64_t>(n);
    const auto narrowD = static_cast<uint64_t>(d);
    return {narrowN / narrowD, narrowN % narrowD};
  }
  return {n / d, n % d};
}

// m * 2^q >= 10^d, exactly.
bool AtLeastPowerOfTen(uint64_t m, int q, int d) {
  if (d >= 0) {
    if (q >= 0) return (Wide{m} << q) >= PowerOfTen(d);
    return Wide{m} >= (PowerOfTen(d) << -q);
  }
  // A value below 1: q is negative here.
  return Wide{m} * PowerOfTen(-d) >= (Wide{1} << -q);
}

std::string DigitsOf(Wide n) {
  char buffer[40];
  int i = 40;
  do {
    const QuotientAndRest step = Divided(n, 10);
    buffer[--i] = static_cast<char>('0' + static_cast<int>(step.rest));
    n = step.quotient;
  } while (n != 0);
  return std::string(buffer + i, buffer + 40);
}

// c * 10^k as a plain decimal without trailing zeros after the point.
std::string PlainDecimal(Wide c, int k) {
  while (c != 0) {
    const QuotientAndRest step = Divided(c, 10);
    if (step.rest != 0) break;
    c = step.quotient;
    ++k;
  }
  std::string digits = DigitsOf(c);
  if (k >= 0) return digits + std::string(static_cast<size_t>(k), '0');
  const int whole = static_cast<int>(digits.size()) + k;
  if (whole > 0) return digits.insert(static_cast<size_t>(whole), ".");
  return "0." + std::string(static_cast<size_t>(-whole), '0') + digits;
}

}  // namespace

std::optional<std::string> ExactMilesText(const Real48& miles) {
  const int e = miles.ExponentByte();
  if (miles.IsZero()) return "0";
  if (e < kLowestExponent || e > kHighestExponent) return std::nullopt;
  const uint64_t m = miles.Mantissa();
  const int q = e - kExponentBias - kFractionBits;  // value = m * 2^q
  const bool negative = miles.IsNegative();

  // The decimal exponent d of the leading digit: 10^d <= value < 10^(d+1).
  int d = (e - kExponentBias) * 30103 / 100000 - 1;
  while (AtLeastPowerOfTen(m, q, d + 1)) ++d;
  while (!AtLeastPowerOfTen(m, q, d)) --d;

  // The decimals that read back as this Real48 lie from the halfway value
  // below it (included: a half goes away from zero) to the halfway value
  // above it (left out). In units of 2^(q-2) they are [4m - below, 4m + 2):
  // the gap below a power of two is half the gap above it.
  const Wide low = Wide{4} * m - (m == kHiddenBit ? 1 : 2);
  const Wide high = Wide{4} * m + 2;
  for (int p = 1; p <= kMostDigits; ++p) {
    const int k = d - p + 1;  // the candidate is c * 10^k
    Wide c = 0;
    Wide rest = 0;
    Wide divisor = 1;
    if (k >= 0 && q >= 0) {
      divisor = PowerOfTen(k);
      const QuotientAndRest split = Divided(Wide{m} << q, divisor);
      c = split.quotient;
      rest = split.rest;
    } else if (k >= 0) {
      divisor = PowerOfTen(k) << -q;
      const QuotientAndRest split = Divided(Wide{m}, divisor);
      c = split.quotient;
      rest = split.rest;
    } else if (q >= 0) {
      c = (Wide{m} << q) * PowerOfTen(-k);
    } else {
      const Wide scaled = Wide{m} * PowerOfTen(-k);
      divisor = Wide{1} << -q;
      c = scaled >> -q;
      rest = scaled & (divisor - 1);
    }
    if (2 * rest > divisor || (2 * rest == divisor && (c & 1) != 0)) ++c;
    // c * 10^k against the span, both sides brought to whole numbers.
    const Wide candidate = (c * PowerOfTen(std::max(k, 0))) << std::max(2 - q, 0);
    const auto bound = [&](Wide units) {
      return (units * PowerOfTen(std::max(-k, 0))) << std::max(q - 2, 0);
    };
    if (candidate >= bound(low) && candidate < bound(high)) {
      std::string plain = PlainDecimal(c, k);
      return negative ? "-" + plain : plain;
    }
  }
  return std::nullopt;
}

}  // namespace spokepad
