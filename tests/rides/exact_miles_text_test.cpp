// Export writes miles through the exact integer path. It must give the same
// text as the search through printf that export used before (and still uses
// outside the exact path's range), digit for digit.
#include "rides/exact_miles_text.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "rides/miles_text.h"

namespace spokepad {
namespace {

Real48 FromBits(uint64_t bits, int exponent) {
  Real48 r;
  for (int b = 0; b < 6; ++b)
    r.bytes[static_cast<size_t>(b)] = static_cast<uint8_t>(bits >> (8 * b));
  r.bytes[0] = static_cast<uint8_t>(exponent);
  return r;
}

std::vector<Real48> Samples() {
  std::vector<Real48> values;
  // Miles as they are entered: every tenth up to the form's limit, sampled.
  for (int tenths = 0; tenths <= 999990; tenths += 7) {
    values.push_back(Real48::FromDouble(tenths / 10.0L));
  }
  std::mt19937_64 random(40);
  for (int i = 0; i < 60000; ++i) {
    // Any mantissa, at every exponent byte from below the exact range to
    // beyond it, of either sign.
    values.push_back(FromBits(random(), 105 + static_cast<int>(random() % 100)));
  }
  for (int e = 1; e <= 255; ++e) {
    // Powers of two (a narrower gap below), their neighbours, all ones.
    for (uint64_t fraction : {uint64_t{0}, uint64_t{1}, (uint64_t{1} << 39) - 1}) {
      values.push_back(FromBits(fraction, e));
      values.push_back(FromBits(fraction | (uint64_t{1} << 47), e));
    }
  }
  return values;
}

TEST(ExactMilesText, GivesTheSameTextAsTheSearchThroughPrintf) {
  int exact = 0;
  for (const Real48& r : Samples()) {
    std::optional<std::string> text = ExactMilesText(r);
    if (!text) continue;
    ++exact;
    ASSERT_EQ(*text, MilesTextBySearch(r)) << "exponent byte " << int{r.bytes[0]} << " value "
                                           << static_cast<double>(r.ToLongDouble());
  }
  EXPECT_GT(exact, 150000);  // the exact path covered most of them
}

TEST(ExactMilesText, LeavesTheFarEndsToTheSearch) {
  EXPECT_FALSE(ExactMilesText(Real48::FromDouble(std::ldexp(1.0L, 64))).has_value());
  EXPECT_FALSE(ExactMilesText(Real48::FromDouble(std::ldexp(1.0L, -14))).has_value());
  EXPECT_EQ(MilesText(Real48::FromDouble(std::ldexp(1.0L, 64))), "18446744073710000000");
  EXPECT_EQ(*ExactMilesText(Real48::FromDouble(12.3L)), "12.3");
}

}  // namespace
}  // namespace spokepad
