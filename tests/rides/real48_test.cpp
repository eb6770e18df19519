#include "rides/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/runtime_error.h"

namespace spokepad {
namespace {

struct Real48Case {
  const char* name;
  long double value;
  std::array<uint8_t, 6> bytes;
};

// Bytes worked out by hand from the layout: exponent biased by 129, hidden
// leading 1, 39 fraction bits least significant byte first, sign in bit 47.
const Real48Case kCases[] = {
    {"zero", 0.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"one", 1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"minus_one", -1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {"half", 0.5L, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"five", 5.0L, {0x83, 0x00, 0x00, 0x00, 0x00, 0x20}},
    {"ten", 10.0L, {0x84, 0x00, 0x00, 0x00, 0x00, 0x20}},
    {"twenty_three_and_a_half", 23.5L, {0x85, 0x00, 0x00, 0x00, 0x00, 0x3C}},
    {"largest_miles", 99999.0L, {0x91, 0x00, 0x00, 0x80, 0x4F, 0x43}},
    {"twelve_point_three", 12.3L, {0x84, 0xCD, 0xCC, 0xCC, 0xCC, 0x44}},
    {"one_tenth", 0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {"one_third", 1.0L / 3.0L, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
    {"all_fraction_bits_set", 2.0L - std::ldexp(1.0L, -39), {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    // The first dropped bit set: one unit more.
    {"rounds_up", 1.0L + std::ldexp(1.0L, -40), {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
    // Only the second dropped bit set: cut off.
    {"rounds_down", 1.0L + std::ldexp(1.0L, -41), {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    // Rounding up overflows the mantissa and carries into the exponent.
    {"carries_into_exponent", 2.0L - std::ldexp(1.0L, -40), {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"negative_carry", -(2.0L - std::ldexp(1.0L, -41)), {0x82, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {"smallest", std::ldexp(1.0L, -128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"too_small", std::ldexp(1.0L, -129), {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"too_small_negative", -std::ldexp(1.5L, -130), {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"largest",
     std::ldexp(2.0L - std::ldexp(1.0L, -39), 126),
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
};

class Real48Table : public ::testing::TestWithParam<Real48Case> {};

TEST_P(Real48Table, StoresTheExpectedBytes) {
  const Real48Case& c = GetParam();
  EXPECT_EQ(Real48::FromDouble(c.value).bytes, c.bytes);
}

TEST_P(Real48Table, BytesReadBackAsTheStoredValue) {
  const Real48Case& c = GetParam();
  Real48 r;
  r.bytes = c.bytes;
  // Rounding the case's value to 40 significant bits by other means.
  long double expected = 0;
  if (c.bytes[0] != 0) {
    int e = 0;
    long double m = std::frexp(std::fabs(c.value), &e);
    long double scaled = std::ldexp(m, 40);
    long double kept = std::floor(scaled);
    if (scaled - kept >= 0.5L) kept += 1;
    expected = std::copysign(std::ldexp(kept, e - 40), c.value);
  }
  EXPECT_EQ(r.ToLongDouble(), expected);
}

INSTANTIATE_TEST_SUITE_P(Values, Real48Table, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Real48, ExponentByteZeroReadsAsZeroWhateverTheMantissa) {
  Real48 r;
  r.bytes = {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A};
  EXPECT_EQ(r.ToLongDouble(), 0.0L);
}

TEST(Real48, EveryStoredValueConvertsBackToTheSameBytes) {
  std::mt19937_64 random(48);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    Real48 r;
    for (int b = 0; b < 6; ++b)
      r.bytes[static_cast<size_t>(b)] = static_cast<uint8_t>(bits >> (8 * b));
    if (r.bytes[0] == 0) continue;
    ASSERT_EQ(Real48::FromDouble(r.ToLongDouble()).bytes, r.bytes) << "sample " << i;
  }
}

TEST(Real48, ValueBeyondTheFormatIsTheRunTimeError) {
  EXPECT_THROW(Real48::FromDouble(std::ldexp(1.0L, 127)), RuntimeError);
  EXPECT_THROW(Real48::FromDouble(INFINITY), RuntimeError);
}

// Sums and speeds of a foreign file's huge miles pass the format's range:
// a computed value is then kept as it is, and a chart's value held at the
// largest one.
TEST(Real48, ComputedValuesBeyondTheFormatAreKeptOrHeld) {
  const long double beyond = std::ldexp(1.0L, 130);
  EXPECT_FALSE(Real48::TryFromDouble(beyond).has_value());
  EXPECT_EQ(RoundToReal48(beyond), beyond);
  EXPECT_EQ(RoundToReal48(-beyond), -beyond);
  EXPECT_EQ(RoundToReal48(0.1L), Real48::FromDouble(0.1L).ToLongDouble());
  const Real48 largest = Real48::Saturated(beyond);
  EXPECT_EQ(largest.bytes, (std::array<uint8_t, 6>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(Real48::Saturated(-beyond).ToLongDouble(), -largest.ToLongDouble());
  EXPECT_EQ(Real48::Saturated(NAN).ToLongDouble(), 0);
  EXPECT_EQ(Real48::Saturated(12.5L), Real48::FromDouble(12.5L));
  // Just above the largest value, where rounding would carry out of the top.
  EXPECT_EQ(Real48::Saturated(std::nextafter(largest.ToLongDouble(), INFINITY) * 1.0000000001L),
            largest);
}

}  // namespace
}  // namespace spokepad
