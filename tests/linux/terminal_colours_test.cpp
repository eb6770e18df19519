/*
 * Checks how a PC foreground and background become a curses colour pair plus attributes at three
 * colour depths. LookOfColours picks the pair and ColoursOfPair turns it back into colours, so the
 * tests mostly go there and back and compare with CursesColourOfPc. With fewer colours, brightness
 * moves into bold, and in monochrome the background shows through reverse.
 */
#include "linux/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace spokepad {
namespace {

// Curses colour numbers.
constexpr short kRed = 1, kYellow = 3, kBlue = 4, kWhite = 7;

TEST(TerminalColours, SixteenColoursGiveEachPairItsOwnColoursInRange) {
  std::set<int> pairs;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      // Equal colours have a blank look and no pair of their own to check here, which leaves 16 *
      // 16 - 16 = 240 combinations.
      if (fg == bg) continue;
      TerminalLook look = LookOfColours(fg, bg, ColourDepth::Sixteen);
      EXPECT_FALSE(look.bold || look.reverse || look.blank);
      ASSERT_GE(look.pair, 1);
      ASSERT_LE(look.pair, PairsNeeded(ColourDepth::Sixteen));
      // insert reports false for a pair already seen. With 240 combinations inside the range 1 to
      // 240, this means that each pair is used exactly once.
      EXPECT_TRUE(pairs.insert(look.pair).second);
      auto [cfg, cbg] = ColoursOfPair(look.pair, ColourDepth::Sixteen);
      EXPECT_EQ(cfg, CursesColourOfPc(fg, ColourDepth::Sixteen));
      EXPECT_EQ(cbg, CursesColourOfPc(bg, ColourDepth::Sixteen));
    }
  }
  EXPECT_EQ(PairsNeeded(ColourDepth::Sixteen), 240);
}

TEST(TerminalColours, PcColourNumbersMapToTheTerminalsOrder) {
  // The PC counts blue as 1 and red as 4, curses the other way round, so the two bits change
  // places and green stays. Brown, 6 = red + green, becomes 1 + 2 = 3; 14 is the same with 8 added
  // for brightness, giving 11.
  EXPECT_EQ(CursesColourOfPc(1, ColourDepth::Sixteen), kBlue);
  EXPECT_EQ(CursesColourOfPc(4, ColourDepth::Sixteen), kRed);
  EXPECT_EQ(CursesColourOfPc(6, ColourDepth::Sixteen), kYellow);  // brown
  EXPECT_EQ(CursesColourOfPc(14, ColourDepth::Sixteen), kYellow + 8);
  EXPECT_EQ(CursesColourOfPc(15, ColourDepth::Sixteen), kWhite + 8);
  EXPECT_EQ(CursesColourOfPc(14, ColourDepth::Eight), kYellow);
}

TEST(TerminalColours, EightColoursShowBrightTextBoldAndBrightBackgroundsDark) {
  TerminalLook yellowOnBlue = LookOfColours(14, 1, ColourDepth::Eight);
  EXPECT_TRUE(yellowOnBlue.bold);
  auto [fg, bg] = ColoursOfPair(yellowOnBlue.pair, ColourDepth::Eight);
  EXPECT_EQ(fg, kYellow);
  EXPECT_EQ(bg, kBlue);

  TerminalLook onLightBlue = LookOfColours(0, 9, ColourDepth::Eight);
  EXPECT_FALSE(onLightBlue.bold);
  // Background 9 is bright blue; bold would brighten the text and not the background, so the 8 is
  // dropped and plain blue remains.
  EXPECT_EQ(ColoursOfPair(onLightBlue.pair, ColourDepth::Eight).second, kBlue);
  for (int pair = 1; pair <= PairsNeeded(ColourDepth::Eight); ++pair) {
    auto [pfg, pbg] = ColoursOfPair(pair, ColourDepth::Eight);
    EXPECT_NE(pfg, pbg);
    EXPECT_LT(pfg, 8);
    EXPECT_LT(pbg, 8);
  }
}

TEST(TerminalColours, SameForegroundAndBackgroundShowOnlyTheBackground) {
  for (ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::Eight}) {
    TerminalLook look = LookOfColours(1, 1, depth);
    EXPECT_TRUE(look.blank);
    // A blank look still needs a pair with the right background, since that is what fills the
    // cell.
    EXPECT_EQ(ColoursOfPair(look.pair, depth).second, kBlue);
  }
}

TEST(TerminalColours, MonochromeShowsNormalBrightAndReverse) {
  auto mono = [](int fg, int bg) { return LookOfColours(fg, bg, ColourDepth::Monochrome); };
  // The values are pair, bold, reverse and blank. Black text on a background that is not black
  // turns to reverse, bright text to bold, and the pair stays 0 because monochrome has none.
  EXPECT_EQ(mono(7, 0), (TerminalLook{0, false, false, false}));
  EXPECT_EQ(mono(15, 1), (TerminalLook{0, true, false, false}));
  EXPECT_EQ(mono(14, 1), (TerminalLook{0, true, false, false}));
  EXPECT_EQ(mono(0, 7), (TerminalLook{0, false, true, false}));
  EXPECT_EQ(mono(0, 2), (TerminalLook{0, false, true, false}));  // menu entries
  EXPECT_EQ(mono(1, 1).blank, true);
  EXPECT_EQ(mono(7, 7), (TerminalLook{0, false, true, true}));
  EXPECT_EQ(PairsNeeded(ColourDepth::Monochrome), 0);
}

}  // namespace
}  // namespace spokepad
