// The integer addition of extended reals must give the hardware's sum, bit
// for bit: every running total of the reports and charts grows by it.
#include "platform/extended_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace spokepad {
namespace {

// Compares the parts because == would treat 0.0 and -0.0 as equal and so miss a wrong sign of
// zero.
bool SameBits(long double a, long double b) {
  const ExtendedParts x = ExtendedParts::Of(a), y = ExtendedParts::Of(b);
  return x.negative == y.negative && x.exponent == y.exponent && x.significand == y.significand;
}

// Forces the top significand bit on, so any significand passed in, even 0, gives a normal number.
// Offset 0 yields magnitudes from 1 up to but not including 2.
long double Make(bool negative, int exponentOffset, uint64_t significand) {
  ExtendedParts p;
  p.negative = negative;
  p.exponent = ExtendedParts::kExponentBias + exponentOffset;
  p.significand = significand | (uint64_t{1} << 63);
  return p.Value();
}

TEST(ExtendedParts, TakesApartAndPutsBackEveryValue) {
  // The product 1e600 and 1e-4000 lie outside the range of double but are ordinary values in the
  // extended format.
  for (long double v : {0.0L, -0.0L, 1.0L, -2.5L, 0.1L, 1e300L * 1e300L, 1e-4000L}) {
    EXPECT_TRUE(SameBits(ExtendedParts::Of(v).Value(), v));
  }
  EXPECT_EQ(ExtendedParts::Of(1.0L).exponent, ExtendedParts::kExponentBias);
  EXPECT_EQ(ExtendedParts::Of(1.0L).significand, uint64_t{1} << 63);
  EXPECT_TRUE(ExtendedParts::Of(-3.0L).negative);
}

TEST(AddExtended, GivesTheHardwareSumBitForBit) {
  // The fixed seed repeats the same operands on each run, so a failure can be reproduced.
  std::mt19937_64 random(80);
  int compared = 0;
  for (int i = 0; i < 400000; ++i) {
    const int ea = static_cast<int>(random() % 160) - 80;
    // Gaps reach 139, well beyond the 64 significand bits, so some smaller operands can affect the
    // sum only through rounding or not at all.
    const int gap = static_cast<int>(random() % 140);
    const int eb = random() % 2 ? ea - gap : ea + gap;
    // Significands with few low bits set make exact halves and carries.
    uint64_t sa = random(), sb = random();
    if (random() % 3 == 0) sa &= ~uint64_t{0} << (random() % 64);
    if (random() % 3 == 0) sb &= ~uint64_t{0} << (random() % 64);
    // Equal significands cancel to zero only when the gap is 0 and the signs differ; other draws
    // still give useful near cases.
    if (random() % 8 == 0) sb = sa;  // cancellation
    const long double a = Make(random() % 2, ea, sa);
    const long double b = Make(random() % 2, eb, sb);
    const std::optional<ExtendedParts> sum =
        AddExtended(ExtendedParts::Of(a), ExtendedParts::Of(b));
    // These exponents stay far from overflow and denormals, so an empty result is a failure here.
    ASSERT_TRUE(sum.has_value());
    ASSERT_TRUE(SameBits(sum->Value(), a + b))
        << static_cast<double>(a) << " + " << static_cast<double>(b);
    ++compared;
  }
  EXPECT_EQ(compared, 400000);
}

TEST(AddExtended, ZerosAndWhatItLeavesToTheHardware) {
  const auto add = [](long double a, long double b) {
    return AddExtended(ExtendedParts::Of(a), ExtendedParts::Of(b));
  };
  EXPECT_TRUE(SameBits(add(0.0L, -0.0L)->Value(), 0.0L + -0.0L));
  EXPECT_TRUE(SameBits(add(-0.0L, -0.0L)->Value(), -0.0L));
  // Exact cancellation gives positive zero under the default rounding; only the sum of two
  // negative zeros stays negative.
  EXPECT_TRUE(SameBits(add(2.5L, -2.5L)->Value(), 0.0L));
  EXPECT_TRUE(SameBits(add(-0.0L, 7.0L)->Value(), 7.0L));
  EXPECT_FALSE(add(INFINITY, 1.0L).has_value());
  EXPECT_FALSE(add(NAN, 1.0L).has_value());
  // Both operands are finite, but their sum overflows, so the result is empty. The denormal
  // operand below is declined even when adding zero.
  EXPECT_FALSE(add(std::numeric_limits<long double>::max(), std::numeric_limits<long double>::max())
                   .has_value());
  EXPECT_FALSE(add(std::numeric_limits<long double>::denorm_min(), 0.0L).has_value());
}

}  // namespace
}  // namespace spokepad
