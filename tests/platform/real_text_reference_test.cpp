// RealText works the digits out exactly with integer operations. It must
// print what the earlier printf path (PrintedRealText, still used for values
// outside the exact path's range) prints, digit for digit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/number_text.h"
#include "platform/printed_real_text.h"

namespace spokepad {
namespace {

std::vector<long double> Samples() {
  std::mt19937_64 random(2);
  std::vector<long double> values = {0.0L,
                                     -0.0L,
                                     0.5L,
                                     1.5L,
                                     2.5L,
                                     0.125L,
                                     0.005L,
                                     0.015L,
                                     9.995L,
                                     99.95L,
                                     999999.5L,
                                     0.045L,
                                     1e17L,
                                     1e18L,
                                     1e19L,
                                     18446744073709551615.0L,
                                     std::ldexp(1.0L, 64),
                                     std::ldexp(1.0L, -60),
                                     std::ldexp(1.0L, -61),
                                     std::ldexp(1.0L, -16000),
                                     INFINITY,
                                     -INFINITY,
                                     NAN};
  // Halves and near-halves of every decimal place the reports use, and the
  // quotients whose binary value lies a shade off a decimal half.
  for (int n = 0; n < 4000; ++n) {
    for (long double scale : {2.0L, 20.0L, 200.0L, 2000.0L}) {
      const long double half = (2 * n + 1) / scale;
      values.push_back(half);
      values.push_back(std::nextafter(half, 0.0L));
      values.push_back(std::nextafter(half, INFINITY));
    }
    values.push_back(n / 10.0L);
    values.push_back(n / 60.0L);
  }
  for (int i = 0; i < 20000; ++i) {
    const long double miles = static_cast<long double>(random() % 1000000) / 10.0L;
    const long double hours = static_cast<long double>(random() % 24 + 1) -
                              static_cast<long double>(random() % 60) / 60.0L;
    values.push_back(miles / hours);
    values.push_back(miles * static_cast<long double>(random() % 100000));
    // Any significand at exponents across the exact range and past both ends.
    const int exponent = static_cast<int>(random() % 140) - 75;
    values.push_back(
        std::ldexp(static_cast<long double>(random() | (uint64_t{1} << 63)), exponent - 63));
  }
  const size_t count = values.size();
  for (size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

TEST(RealTextReference, PrintsTheSameDigitsAsThePrintfPath) {
  for (long double v : Samples()) {
    for (int decimals : {0, 1, 2, 3}) {
      ASSERT_EQ(RealText(v, 8, decimals), PrintedRealText(v, 8, decimals))
          << static_cast<double>(v) << " with " << decimals << " decimals";
    }
  }
}

TEST(RealTextReference, ManyDecimalsPrintTheSameDigitsAsThePrintfPath) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    const long double v = std::ldexp(static_cast<long double>(random() | (uint64_t{1} << 63)),
                                     static_cast<int>(random() % 80) - 110);
    const int decimals = static_cast<int>(random() % 25);
    ASSERT_EQ(RealText(v, 0, decimals), PrintedRealText(v, 0, decimals))
        << static_cast<double>(v) << " with " << decimals << " decimals";
  }
}

}  // namespace
}  // namespace spokepad
