/*
 * Runs SetUpColourPairs with a callback in the terminal's place that records each pair it is asked
 * for and refuses at most one chosen number. Each case then checks the depth that comes back and
 * the list of requests. The expected list is built from PairsNeeded and ColoursOfPair, so the test
 * holds the setup to those two functions and does not spell out any colours itself.
 */
#include "terminal/colour_pair_setup.h"

#include <gtest/gtest.h>

#include <vector>

namespace spokepad {
namespace {

struct AskedPair {
  int pair, fg, bg;
  bool operator==(const AskedPair&) const = default;
};

struct PairCase {
  ColourDepth depth;
  int refusedPair;  // 0: the terminal takes every pair
  ColourDepth result;
};

class ColourPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(ColourPairs, ATerminalThatRefusesOneIsDrivenInMonochrome) {
  const PairCase c = GetParam();
  std::vector<AskedPair> asked;
  const ColourDepth result = SetUpColourPairs(c.depth, [&](int pair, int fg, int bg) {
    // Recorded before the answer is given, so the refused pair is in the list too: refusing pair
    // 17 must leave 17 entries.
    asked.push_back({pair, fg, bg});
    // Pairs are numbered from 1, so a refusedPair of 0 matches none of them.
    return pair != c.refusedPair;
  });
  EXPECT_EQ(result, c.result);
  // Pairs are asked for in order, each with the colours the screen draws it
  // in, up to the first refusal.
  const int expectedCount = c.refusedPair != 0 ? c.refusedPair : PairsNeeded(c.depth);
  // Must stop the test on a mismatch, because the loop below reads asked up to expectedCount.
  ASSERT_EQ(static_cast<int>(asked.size()), expectedCount);
  for (int i = 0; i < expectedCount; ++i) {
    auto [fg, bg] = ColoursOfPair(i + 1, c.depth);
    EXPECT_EQ(asked[i], (AskedPair{i + 1, fg, bg}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, ColourPairs,
    ::testing::Values(PairCase{ColourDepth::Sixteen, 0, ColourDepth::Sixteen},
                      PairCase{ColourDepth::Eight, 0, ColourDepth::Eight},
                      PairCase{ColourDepth::Direct, 0, ColourDepth::Direct},
                      PairCase{ColourDepth::Palette256, 0, ColourDepth::Palette256},
                      PairCase{ColourDepth::Monochrome, 0, ColourDepth::Monochrome},
                      PairCase{ColourDepth::Sixteen, 1, ColourDepth::Monochrome},
                      PairCase{ColourDepth::Sixteen, 240, ColourDepth::Monochrome},
                      PairCase{ColourDepth::Direct, 17, ColourDepth::Monochrome},
                      PairCase{ColourDepth::Eight, 56, ColourDepth::Monochrome}),
    [](const ::testing::TestParamInfo<PairCase>& info) {
      return "Depth" + std::to_string(static_cast<int>(info.param.depth)) + "RefusingPair" +
             std::to_string(info.param.refusedPair);
    });

}  // namespace
}  // namespace spokepad
