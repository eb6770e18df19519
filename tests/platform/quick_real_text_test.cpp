// The report's numbers through the quick path against the digit-by-digit
// path it replaced, which stays as the reference: the same bytes for every
// value stored in a ride file, every total and speed made of them, and the
// values beside the halves where the two roundings meet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/number_text.h"

namespace spokepad {
namespace {

std::string DigitByDigit(long double value, int width, int decimals) {
  std::string text;
  if (!AppendRealTextDigitByDigit(text, value, width, decimals))
    return RealText(value, width, decimals);
  return text;
}

void ExpectSameText(long double value) {
  for (int decimals = 0; decimals <= 9; ++decimals) {
    const std::string quick = RealText(value, 8, decimals);
    const std::string exact = DigitByDigit(value, 8, decimals);
    if (quick != exact) {
      ADD_FAILURE() << "value " << static_cast<double>(value) << " decimals " << decimals
                    << ": quick \"" << quick << "\" exact \"" << exact << "\"";
      return;
    }
  }
}

// A value as a ride file stores it: a 40-bit mantissa, its leading bit set.
long double StoredValue(std::mt19937_64& random, int lowestExponent, int highestExponent) {
  const uint64_t mantissa = (random() >> 24) | (uint64_t{1} << 39);
  std::uniform_int_distribution<int> exponent(lowestExponent, highestExponent);
  return std::ldexp(static_cast<long double>(mantissa), exponent(random) - 39);
}

TEST(QuickRealText, GivesTheDigitByDigitTextForStoredValuesTotalsAndSpeeds) {
  std::mt19937_64 random(20270104);
  for (int i = 0; i < 150000; ++i) {
    const long double miles = StoredValue(random, -20, 20);
    const long double more = StoredValue(random, -4, 12);
    const int minutes = static_cast<int>(random() % 6000) + 1;
    ExpectSameText(miles);
    ExpectSameText(-miles);
    ExpectSameText(miles + more);
    ExpectSameText(miles / (minutes / 60.0L));     // a speed in miles an hour
    ExpectSameText(StoredValue(random, -62, 66));  // past both ends of the quick path
    if (HasFailure()) return;
  }
}

TEST(QuickRealText, GivesTheDigitByDigitTextBesideHalvesAndAtTheEnds) {
  std::vector<long double> values;
  for (int k = 0; k <= 200000; ++k) values.push_back(k * 0.05L);  // 0.05 steps
  for (int k = 0; k <= 20000; ++k) {
    values.push_back(k / 8.0L);  // halves exact in binary at 0 to 2 decimals
    for (int d = 1; d <= 9; ++d) values.push_back((k + 0.5L) / std::pow(10.0L, d));
  }
  // 18 significant digits that round up to a half: 0.04999...95 and kin.
  for (int d = 0; d <= 9; ++d) {
    const long double half = 0.5L / std::pow(10.0L, d);
    values.push_back(half - 5e-19L / std::pow(10.0L, d));
    values.push_back(half - half * 1e-17L);
    values.push_back(99.5L - 1e-16L);
  }
  // Where the quick path ends: 10^(17 - decimals), below 2^64, 2^-60.
  for (int d = 0; d <= 17; ++d) values.push_back(std::pow(10.0L, d));
  values.push_back(std::ldexp(1.0L, 64));
  values.push_back(std::ldexp(1.0L, -60));
  values.push_back(std::ldexp(1.0L, -61));
  values.push_back(0.0L);
  values.push_back(-0.0L);
  values.push_back(-0.0004L);
  const size_t plain = values.size();
  for (size_t i = 0; i < plain; ++i) {
    const long double v = values[i];
    values.push_back(std::nextafter(v, 0.0L));
    values.push_back(std::nextafter(v, std::ldexp(1.0L, 70)));
  }
  for (long double v : values) {
    ExpectSameText(v);
    ExpectSameText(-v);
    if (HasFailure()) return;
  }
}

// The quick text is padded inside a buffer of its own up to a width, and
// appended after the padding beyond it: the widths either side of that.
TEST(QuickRealText, PadsToEveryWidthAsTheDigitByDigitPathDoes) {
  const long double values[] = {0.0L, 7.25L, -3.125L, 12345.678L, 99999.995L, 1e15L, -0.004L};
  for (const long double value : values) {
    for (int width = 0; width <= 64; ++width) {
      for (const int decimals : {0, 1, 2, 3, 8}) {
        ASSERT_EQ(RealText(value, width, decimals), DigitByDigit(value, width, decimals))
            << "value " << static_cast<double>(value) << " width " << width << " decimals "
            << decimals;
        // Appended after text already there, which stays as it was.
        std::string line = "ab";
        AppendRealText(line, value, width, decimals);
        ASSERT_EQ(line, "ab" + DigitByDigit(value, width, decimals));
      }
    }
  }
}

// The running totals are written from their parts: the same bytes as the
// value's text for totals, stored values, values beside the halves (where
// the quick path gives way) and those past its ends, zeros and no numbers.
TEST(QuickRealText, GivesTheSameTextFromTheValuesParts) {
  std::mt19937_64 random(20270105);
  std::vector<long double> values = {0.0L,
                                     -0.0L,
                                     0.045L,
                                     0.5L - 5e-19L,
                                     99.5L - 1e-16L,
                                     12345.675L,
                                     std::ldexp(1.0L, 64),
                                     std::ldexp(1.0L, -61),
                                     1e300L,
                                     std::numeric_limits<long double>::denorm_min(),
                                     std::numeric_limits<long double>::infinity(),
                                     std::numeric_limits<long double>::quiet_NaN()};
  long double total = 0;
  for (int i = 0; i < 50000; ++i) {
    total += StoredValue(random, -4, 10);
    values.push_back(total);
    values.push_back(StoredValue(random, -62, 66));
  }
  for (int k = 0; k <= 20000; ++k) values.push_back((k + 0.5L) / 100.0L);
  for (const long double value : values) {
    for (const long double signedValue : {value, -value}) {
      for (const int decimals : {-1, 0, 1, 2, 9}) {
        std::string fromParts = "ab";
        AppendRealText(fromParts, ExtendedParts::Of(signedValue), 8, decimals);
        ASSERT_EQ(fromParts, "ab" + RealText(signedValue, 8, decimals))
            << "value " << static_cast<double>(signedValue) << " decimals " << decimals;
      }
    }
  }
}

}  // namespace
}  // namespace spokepad
