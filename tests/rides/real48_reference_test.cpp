// The conversions to and from Real48 work on the exact bits. They must give
// what the floating-point library gave before, bit for bit: the reference
// below is that earlier conversion, built on frexp and ldexp.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "rides/real48.h"

namespace spokepad {
namespace {

std::optional<Real48> ReferenceTryFromDouble(long double value) {
  Real48 r;
  if (std::isnan(value) || std::isinf(value)) return std::nullopt;
  if (value == 0) return r;
  const bool negative = std::signbit(value);
  int exponent2 = 0;
  const long double m = std::frexp(std::fabs(value), &exponent2);
  const uint64_t bits41 = static_cast<uint64_t>(std::ldexp(m, 41));
  uint64_t mantissa = bits41 >> 1;
  if (bits41 & 1) ++mantissa;
  int exponent = exponent2 - 1 + 129;
  if (mantissa == (uint64_t{1} << 40)) {
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent <= 0) return r;
  if (exponent > 255) return std::nullopt;
  const uint64_t fraction = mantissa - (uint64_t{1} << 39);
  r.bytes[0] = static_cast<uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) r.bytes[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  if (negative) r.bytes[5] |= 0x80;
  return r;
}

long double ReferenceToLongDouble(const Real48& r) {
  if (r.bytes[0] == 0) return 0;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{r.bytes[1 + i]} << (8 * i);
  fraction &= (uint64_t{1} << 39) - 1;
  const long double magnitude = std::ldexp(static_cast<long double>((uint64_t{1} << 39) | fraction),
                                           static_cast<int>(r.bytes[0]) - 129 - 39);
  return (r.bytes[5] & 0x80) ? -magnitude : magnitude;
}

long double ReferenceRoundToReal48(long double value) {
  const std::optional<Real48> stored = ReferenceTryFromDouble(value);
  return stored ? ReferenceToLongDouble(*stored) : value;
}

// Same value and same sign of zero: == alone takes -0 for 0.
bool Identical(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// Values where the rounding decides something: the 64-bit significands of
// the first dropped bit alone (a tie goes up), just below and just above it,
// all ones (a carry into the exponent), random ones, at exponents across the
// format's range and beyond it on both sides, of either sign.
std::vector<long double> InterestingValues() {
  std::mt19937_64 random(20);
  std::vector<uint64_t> significands = {
      uint64_t{1} << 63,
      (uint64_t{1} << 63) | (uint64_t{1} << 23),        // a tie
      (uint64_t{1} << 63) | ((uint64_t{1} << 23) - 1),  // just below it
      (uint64_t{1} << 63) | (uint64_t{1} << 23) | 1,    // just above it
      ~uint64_t{0},                                     // carries into the exponent
      ~uint64_t{0} << 23,                               // carries from the tie bit alone
      ~uint64_t{0} << 24,                               // all kept bits set, nothing dropped
      (~uint64_t{0} << 24) | ((uint64_t{1} << 23) - 1),
  };
  for (int i = 0; i < 200; ++i) significands.push_back(random() | (uint64_t{1} << 63));
  std::vector<long double> values = {0.0L,
                                     -0.0L,
                                     INFINITY,
                                     -INFINITY,
                                     NAN,
                                     std::numeric_limits<long double>::denorm_min(),
                                     std::numeric_limits<long double>::min(),
                                     std::numeric_limits<long double>::max()};
  std::vector<int> exponents;
  for (int e = -175; e <= 140; ++e) exponents.push_back(e);
  exponents.insert(exponents.end(), {-16000, -5000, 1000, 16000});
  for (uint64_t s : significands) {
    for (int e : exponents) {
      const long double v = std::ldexp(static_cast<long double>(s), e - 63);
      values.push_back(v);
      values.push_back(-v);
    }
  }
  // Values as the program computes them: tenths of miles, hours, their sums
  // and quotients.
  for (int i = 0; i < 20000; ++i) {
    const long double miles = static_cast<long double>(random() % 1000000) / 10.0L;
    const long double hours =
        static_cast<long double>(random() % 24) + static_cast<long double>(random() % 60) / 60.0L;
    values.push_back(miles);
    values.push_back(hours);
    if (hours > 0) values.push_back(miles / hours);
    values.push_back(miles * 1000.0L + hours);
  }
  return values;
}

TEST(Real48Reference, StoringGivesTheSameBytesAsTheLibraryConversion) {
  for (long double v : InterestingValues()) {
    const std::optional<Real48> expected = ReferenceTryFromDouble(v);
    const std::optional<Real48> actual = Real48::TryFromDouble(v);
    ASSERT_EQ(actual.has_value(), expected.has_value()) << static_cast<double>(v);
    if (expected) {
      ASSERT_EQ(actual->bytes, expected->bytes) << static_cast<double>(v);
    }
  }
}

TEST(Real48Reference, RoundingAComputedValueGivesTheSameBitsAsTheLibraryConversion) {
  for (long double v : InterestingValues()) {
    ASSERT_TRUE(Identical(RoundToReal48(v), ReferenceRoundToReal48(v))) << static_cast<double>(v);
  }
}

TEST(Real48Reference, ASumRoundedOnTheBitsIsTheHardwareSumRounded) {
  const std::vector<long double> values = InterestingValues();
  std::mt19937_64 random(22);
  for (int i = 0; i < 300000; ++i) {
    const long double a = values[random() % values.size()];
    const long double b = values[random() % values.size()];
    const long double sum = SumRoundedToReal48(ExtendedParts::Of(a), ExtendedParts::Of(b)).Value();
    ASSERT_TRUE(Identical(sum, ReferenceRoundToReal48(a + b)))
        << static_cast<double>(a) << " + " << static_cast<double>(b);
  }
}

TEST(Real48Reference, ReadingGivesTheSameValueAsTheLibraryConversion) {
  std::mt19937_64 random(21);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = random();
    Real48 r;
    for (int b = 0; b < 6; ++b)
      r.bytes[static_cast<size_t>(b)] = static_cast<uint8_t>(bits >> (8 * b));
    // Every exponent byte, including 0 with mantissa bits set.
    r.bytes[0] = static_cast<uint8_t>(i % 256);
    ASSERT_TRUE(Identical(r.ToLongDouble(), ReferenceToLongDouble(r))) << "sample " << i;
  }
}

// A running total as the reports and charts grow it: a Real48 that takes one
// positive value after another, each new total rounded. The totals start at
// zero, at random Real48 values and just below a power of two (where a sum
// reaches the next one and its units double); the values added are miles,
// riding times, random significands, and ties at both roundings (the 64-bit
// sum and its first dropped bit) at every distance below the total.
TEST(Real48Reference, ARunningTotalGrowsToTheSameBitsAsTheHardwareSumRounded) {
  std::mt19937_64 random(23);
  const auto randomReal48 = [&](int lowExponent, int highExponent) {
    const uint64_t significand = random() | (uint64_t{1} << 63);
    const int exponent =
        lowExponent +
        static_cast<int>(random() % static_cast<uint64_t>(highExponent - lowExponent + 1));
    return ReferenceRoundToReal48(std::ldexp(static_cast<long double>(significand), exponent - 63));
  };
  const auto addedValue = [&](long double total) {
    int totalExponent = 0;
    std::frexp(total, &totalExponent);
    const int gap = 1 + static_cast<int>(random() % 70);
    const long double unit = std::ldexp(1.0L, totalExponent - 1 - 39);
    switch (random() % 6) {
      case 0:
        return static_cast<long double>(1 + random() % 999999) / 10.0L;
      case 1:
        return static_cast<long double>(random() % 24) +
               static_cast<long double>(random() % 60) / 60.0L;
      case 2:  // half a unit, give or take one 64-bit step of the total
        return unit / 2 + std::ldexp(unit, -24) * static_cast<long double>(random() % 3) -
               std::ldexp(unit, -24);
      case 3:  // half a 64-bit step, an odd or even number of steps
        return std::ldexp(unit, -24) * (static_cast<long double>(random() % 5000000) + 0.5L);
      case 4:
        return std::ldexp(static_cast<long double>(random() | (uint64_t{1} << 63)),
                          totalExponent - gap - 63);
      default:
        return randomReal48(-20, 20);
    }
  };
  for (int run = 0; run < 3000; ++run) {
    long double start = 0;
    switch (run % 3) {
      case 0:
        break;
      case 1:
        start = randomReal48(-30, 60);
        break;
      default:  // the largest mantissa or just below it, at some power of two
        start = std::ldexp(static_cast<long double>((uint64_t{1} << 40) - 1 - random() % 3),
                           static_cast<int>(random() % 60) - 40);
    }
    ExtendedParts total = ExtendedParts::Of(start);
    long double expected = start;
    for (int step = 0; step < 200; ++step) {
      const long double added = addedValue(expected > 0 ? expected : 1.0L);
      if (!(added >= 0)) continue;
      const long double before = expected;
      expected = ReferenceRoundToReal48(expected + added);
      total = SumRoundedToReal48(total, ExtendedParts::Of(added));
      ASSERT_TRUE(Identical(total.Value(), expected))
          << "run " << run << " step " << step << ": " << static_cast<double>(before) << " + "
          << static_cast<double>(added);
    }
  }
}

}  // namespace
}  // namespace spokepad
