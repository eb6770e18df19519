#include "rides/miles_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace spokepad {
namespace {

Real48 FromBits(uint8_t exponent, uint64_t fraction, bool negative = false) {
  Real48 r;
  r.bytes[0] = exponent;
  for (int i = 0; i < 5; ++i) r.bytes[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  r.bytes[5] &= 0x7F;
  if (negative) r.bytes[5] |= 0x80;
  return r;
}

// The next Real48 up from a positive value.
Real48 NextUp(const Real48& r) {
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{r.bytes[1 + i]} << (8 * i);
  fraction &= (uint64_t{1} << 39) - 1;
  if (fraction + 1 == (uint64_t{1} << 39)) return FromBits(static_cast<uint8_t>(r.bytes[0] + 1), 0);
  return FromBits(r.bytes[0], fraction + 1);
}

// The exact decimal expansion of a value with few enough fraction bits.
std::string ExactDecimal(long double value) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%.100Lf", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

struct TextCase {
  const char* text;
  long double value;
};

TEST(MilesTextTest, WritesTheShortestDecimal) {
  const TextCase cases[] = {{"12.3", 12.3L},     {"0.1", 0.1L},         {"100", 100.0L},
                            {"99999", 99999.0L}, {"5", 5.0L},           {"0.05", 0.05L},
                            {"1234.5", 1234.5L}, {"3.14159", 3.14159L}, {"0", 0.0L}};
  for (const TextCase& c : cases) {
    EXPECT_EQ(MilesText(Real48::FromDouble(c.value)), c.text) << c.text;
  }
}

TEST(MilesTextTest, ExponentZeroIsZeroWhateverTheMantissaHolds) {
  EXPECT_EQ(MilesText(FromBits(0, 0x123456789, true)), "0");
}

TEST(MilesTextTest, NegativeAndHugeValuesFromForeignFilesStillWriteAsPlainDecimals) {
  EXPECT_EQ(MilesText(Real48::FromDouble(-12.3L)), "-12.3");
  const std::string huge = MilesText(FromBits(255, (uint64_t{1} << 39) - 1));
  EXPECT_EQ(huge.find_first_not_of("0123456789"), std::string::npos) << huge;
  const std::string tiny = MilesText(FromBits(1, 0));
  EXPECT_EQ(tiny.rfind("0.", 0), 0u) << tiny;
  EXPECT_EQ(MilesFromText(tiny)->bytes, FromBits(1, 0).bytes);
}

// Every value written reads back to the same bytes, and no shorter text of
// the same value would.
TEST(MilesTextTest, RoundTripsOverManyValues) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<uint64_t> fractions(0, (uint64_t{1} << 39) - 1);
  std::uniform_int_distribution<int> exponents(100, 160);  // about 1e-9 to 1e9
  int checked = 0;
  for (int i = 0; i < 5000; ++i) {
    const Real48 miles = FromBits(static_cast<uint8_t>(exponents(random)), fractions(random));
    const std::string text = MilesText(miles);
    std::optional<Real48> back = MilesFromText(text);
    ASSERT_TRUE(back) << text;
    ASSERT_EQ(back->bytes, miles.bytes) << text;
    ++checked;
  }
  // Values typed with one decimal, as the entry form stores them.
  for (int tenths = 1; tenths <= 999990; tenths += 97) {
    const Real48 miles = Real48::FromDouble(tenths / 10.0L);
    const std::string text = MilesText(miles);
    ASSERT_EQ(MilesFromText(text)->bytes, miles.bytes) << text;
    ASSERT_LE(text.size(), 7u) << text;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(MilesTextTest, ReadsTheNearestReal48) {
  const TextCase cases[] = {{"12.3", 12.3L}, {"0.1", 0.1L}, {"007", 7.0L},
                            {"5.", 5.0L},    {".5", 0.5L},  {"99999.0", 99999.0L}};
  for (const TextCase& c : cases) {
    std::optional<Real48> r = MilesFromText(c.text);
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r->bytes, Real48::FromDouble(c.value).bytes) << c.text;
  }
  // Not rounded to one decimal: 12.34 is not 12.3.
  EXPECT_NE(MilesFromText("12.34")->bytes, MilesFromText("12.3")->bytes);
  EXPECT_EQ(MilesFromText("99999")->bytes,
            (std::array<uint8_t, 6>{0x91, 0x00, 0x00, 0x80, 0x4F, 0x43}));
}

// Texts just either side of the value halfway between two Real48s, closer to
// it than an extended real can tell: reading them to the nearest extended
// real first would land on the halfway value and round both up.
TEST(MilesTextTest, TextsBesideAHalfwayValueRoundToTheirOwnSide) {
  for (long double start : {12.3L, 0.1L, 4321.9L, 99998.7L}) {
    const Real48 low = Real48::FromDouble(start);
    const Real48 high = NextUp(low);
    const long double halfway = (low.ToLongDouble() + high.ToLongDouble()) / 2;
    const std::string exact = ExactDecimal(halfway);
    ASSERT_EQ(exact.back(), '5') << exact;
    EXPECT_EQ(MilesFromText(exact)->bytes, high.bytes) << "halfway goes away from zero";
    const std::string above = exact + std::string(40, '0') + "1";
    EXPECT_EQ(MilesFromText(above)->bytes, high.bytes) << above;
    std::string below = exact;
    below.back() = '4';
    below += std::string(40, '9');
    EXPECT_EQ(MilesFromText(below)->bytes, low.bytes) << below;
  }
}

TEST(MilesTextTest, RefusesAnythingButDigitsAndOnePoint) {
  for (const char* text : {"", ".", "+1", "-1", " 1", "1 ", "1,5", "1.2.3", "1e2", "0x10", "inf",
                           "nan", "12.3mi", "١٢"}) {
    EXPECT_FALSE(MilesFromText(text)) << "'" << text << "'";
  }
}

TEST(MilesTextTest, AValueBeyondEveryReal48IsNoNumber) {
  EXPECT_FALSE(MilesFromText(std::string(50, '9')));
  EXPECT_TRUE(MilesFromText(std::string(30, '9')));
}

}  // namespace
}  // namespace spokepad
