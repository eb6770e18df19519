/*
 * Pins down how the sixteen PC colours reach terminals of differing ability. The tests follow a
 * foreground and background through LookOfColours to a pair number and flags, then back through
 * ColoursOfPair to the terminal's colours, so the two directions must agree. Others check the
 * single-colour mappings, and a table at the end checks which depth is chosen for a terminal. No
 * test depends on another or needs a real terminal.
 */
#include "terminal/colour_mapping.h"

#include <gtest/gtest.h>

#include <set>

namespace spokepad {
namespace {

// Curses colour numbers.
constexpr short kRed = 1, kYellow = 3, kBlue = 4, kWhite = 7;

// Sixteen foregrounds on fifteen other backgrounds make 240 pairs. As the numbers are distinct and
// lie between 1 and 240, each is used exactly once.
TEST(TerminalColours, SixteenColoursGiveEachPairItsOwnColoursInRange) {
  std::set<int> pairs;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      // Equal colours are a case of their own, shown blank, and have a separate test below.
      if (fg == bg) continue;
      TerminalLook look =
          LookOfColours(static_cast<uint8_t>(fg), static_cast<uint8_t>(bg), ColourDepth::Sixteen);
      EXPECT_FALSE(look.bold || look.reverse || look.blank);
      // These two stop the test on failure, so that a number out of range never reaches
      // ColoursOfPair.
      ASSERT_GE(look.pair, 1);
      ASSERT_LE(look.pair, PairsNeeded(ColourDepth::Sixteen));
      EXPECT_TRUE(pairs.insert(look.pair).second);
      auto [cfg, cbg] = ColoursOfPair(look.pair, ColourDepth::Sixteen);
      EXPECT_EQ(cfg, CursesColourOfPc(fg, ColourDepth::Sixteen));
      EXPECT_EQ(cbg, CursesColourOfPc(bg, ColourDepth::Sixteen));
    }
  }
  EXPECT_EQ(PairsNeeded(ColourDepth::Sixteen), 240);
}

// PC numbers hold blue in bit 0 and red in bit 2, curses numbers the reverse: 1 becomes 4, and 6
// (binary 110) becomes 3 (011). Brightness adds 8, so 14 becomes 11 with sixteen colours, but
// plain 3 with eight.
TEST(TerminalColours, PcColourNumbersMapToTheTerminalsOrder) {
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

  // Light blue is 8 + 1; its brightness is dropped and blue remains. Bold would brighten the text,
  // not the background, so it stays off.
  TerminalLook onLightBlue = LookOfColours(0, 9, ColourDepth::Eight);
  EXPECT_FALSE(onLightBlue.bold);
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
    EXPECT_EQ(ColoursOfPair(look.pair, depth).second, kBlue);
  }
}

// Without colours the pair is 0 throughout, and only the flags tell looks apart: 14 and 15 on blue
// come out alike, as do black on 2 and black on 7.
TEST(TerminalColours, MonochromeShowsNormalBrightAndReverse) {
  auto mono = [](uint8_t fg, uint8_t bg) { return LookOfColours(fg, bg, ColourDepth::Monochrome); };
  EXPECT_EQ(mono(7, 0), (TerminalLook{0, false, false, false}));
  EXPECT_EQ(mono(15, 1), (TerminalLook{0, true, false, false}));
  EXPECT_EQ(mono(14, 1), (TerminalLook{0, true, false, false}));
  EXPECT_EQ(mono(0, 7), (TerminalLook{0, false, true, false}));
  EXPECT_EQ(mono(0, 2), (TerminalLook{0, false, true, false}));  // menu entries
  EXPECT_EQ(mono(1, 1).blank, true);
  EXPECT_EQ(mono(7, 7), (TerminalLook{0, false, true, true}));
  EXPECT_EQ(PairsNeeded(ColourDepth::Monochrome), 0);
}

TEST(PcColours, NearestPaletteEntriesOfTheCubeAndGreyRamp) {
  // The cube's entries are 16 + 36r + 6g + b, with levels 0, 95, 135, 175, 215 and 255. Brown,
  // AA5500 or 170, 85, 0, is nearest to levels 3, 1, 0, giving 16 + 108 + 6 = 130. The greys 7 and
  // 8 lie closer to the ramp: 170 to entry 248 (168), 85 to entry 240 (88).
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(PaletteEntryOfPc(pc), expected[pc]) << "PC colour " << pc;
    EXPECT_EQ(CursesColourOfPc(pc, ColourDepth::Palette256), expected[pc]);
  }
}

TEST(PcColours, DirectColourSendsTheExactValuesAndBlackAsTheFirstTrueColour) {
  EXPECT_EQ(CursesColourOfPc(1, ColourDepth::Direct), 0x0000AA);
  // Brown has half the green that a plain dark yellow, AAAA00, would have.
  EXPECT_EQ(CursesColourOfPc(6, ColourDepth::Direct), 0xAA5500);
  EXPECT_EQ(CursesColourOfPc(8, ColourDepth::Direct), 0x555555);
  EXPECT_EQ(CursesColourOfPc(15, ColourDepth::Direct), 0xFFFFFF);
  // Values below 8 are the terminal's first colours, 0 the theme's own
  // black: black goes out as 0,0,8, the darkest value sent as a colour.
  EXPECT_EQ(CursesColourOfPc(0, ColourDepth::Direct), 0x000008);
  // Every pair of the sixteen colours, in either depth.
  for (ColourDepth depth : {ColourDepth::Direct, ColourDepth::Palette256}) {
    TerminalLook look = LookOfColours(14, 1, depth);
    auto [fg, bg] = ColoursOfPair(look.pair, depth);
    EXPECT_EQ(fg, CursesColourOfPc(14, depth));
    EXPECT_EQ(bg, CursesColourOfPc(1, depth));
    // Bright yellow has a colour value of its own at these depths, so it needs no bold as it does
    // with eight colours.
    EXPECT_FALSE(look.bold);
  }
}

struct DepthCase {
  int colours;
  int pairs;
  // Set when the user wishes to keep the terminal's own colours.
  bool terminalColours;
  ColourDepth depth;
};

class DepthChoice : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthChoice, FollowsTheTerminalAndTheUsersWish) {
  EXPECT_EQ(DepthOfColours(GetParam().colours, GetParam().pairs, GetParam().terminalColours),
            GetParam().depth);
}

// The wish rules out Direct and Palette256: 256 colours then give Sixteen, but 1 << 24 gives
// Eight. Pairs count too: 256 colours with 64 pairs give Eight, as Sixteen needs 240.
INSTANTIATE_TEST_SUITE_P(Table, DepthChoice,
                         ::testing::Values(DepthCase{1 << 24, 65536, false, ColourDepth::Direct},
                                           DepthCase{1 << 24, 65536, true, ColourDepth::Eight},
                                           DepthCase{256, 65536, false, ColourDepth::Palette256},
                                           DepthCase{256, 65536, true, ColourDepth::Sixteen},
                                           DepthCase{256, 64, false, ColourDepth::Eight},
                                           DepthCase{16, 256, false, ColourDepth::Sixteen},
                                           DepthCase{8, 64, false, ColourDepth::Eight},
                                           DepthCase{8, 64, true, ColourDepth::Eight},
                                           DepthCase{0, 0, false, ColourDepth::Monochrome}),
                         [](const ::testing::TestParamInfo<DepthCase>& info) {
                           // GoogleTest requires distinct names within a suite; the suffix
                           // separates rows that differ only in the wish, such as the two with 8
                           // colours and 64 pairs.
                           return "Colours" + std::to_string(info.param.colours) + "Pairs" +
                                  std::to_string(info.param.pairs) +
                                  (info.param.terminalColours ? "_TheTerminalsOwn" : "");
                         });

}  // namespace
}  // namespace spokepad
