#include "platform/number_text.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
namespace spokepad {
namespace {

struct RealCase {
  long double value;
  int width;
  int decimals;
  const char* text;
};

class RealTextTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealTextTest, FormatsAsTheReportsAlwaysHave) {
  const RealCase& c = GetParam();
  EXPECT_EQ(RealText(c.value, c.width, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealTextTest,
    ::testing::Values(RealCase{0.125L, 5, 2, " 0.13"},  // printf gives 0.12
                      RealCase{2.5L, 3, 0, "  3"}, RealCase{-2.5L, 3, 0, " -3"},
                      RealCase{10.0L, 6, 2, " 10.00"},
                      RealCase{99999.0L, 5, 2, "99999.00"},  // never cut
                      // a shade below the half in binary, the half at 18 digits
                      RealCase{9.995L, 5, 2, "10.00"},
                      // 1 mile in 32 minutes, 3.5 miles in 20 hours: halves
                      // exactly, a few units of the 20th digit below them
                      // once computed in binary
                      RealCase{1.0L / (32 / 60.0L), 5, 2, " 1.88"},
                      RealCase{3.5L / 20, 5, 2, " 0.18"}, RealCase{0.124999999L, 5, 2, " 0.12"},
                      RealCase{99.9999999999999999999L, 6, 1, " 100.0"},
                      RealCase{9.96L, 4, 1, "10.0"}, RealCase{0.0L, 8, 2, "    0.00"},
                      RealCase{-0.001L, 5, 2, " 0.00"}),
    [](const ::testing::TestParamInfo<RealCase>& info) {
      return "Case" + std::to_string(info.index) + "_" +
             test::CaseName(info.param.text, info.index);
    });

TEST(IntegerTextTest, PadsWithSpacesNeverZeros) {
  EXPECT_EQ(IntegerText(7, 2), " 7");
  EXPECT_EQ(IntegerText(12345, 2), "12345");
}

}  // namespace
}  // namespace spokepad
