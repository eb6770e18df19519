/*
 * These tests drive PickFromList with queued keys, clicks and wheel turns, then check the
 * one-based index and last key it returns, or the list it leaves on the screen. Position and
 * height come from the toolkit settings in the context, which a test must set before the call.
 * Where one rig serves several calls, each call starts again with the first item lit.
 */
#include <gtest/gtest.h>

#include "support/screen_assertions.h"
#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;

std::vector<std::string> Months() {
  return {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

struct PickCase {
  const char* name;
  std::vector<KeyCode> keys;
  // Counts from one, so in Months() June is 6 and December is 12.
  int index;
  KeyCode lastKey;
};

class PickFromListKeysTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickFromListKeysTest, EndsOnTheRightItem) {
  const PickCase& c = GetParam();
  TestRig rig;
  for (KeyCode k : c.keys) rig.console.Key(k);
  PickResult r = PickFromList(rig.ctx, Months(), 20);
  EXPECT_EQ(r.index, c.index);
  EXPECT_EQ(r.lastKey, c.lastKey);
}

// A letter search begins after the lit item and goes round the end: from Jan, 'j' finds Jun (6), a
// second 'j' finds Jul (7), and from Dec it comes back to Jan (1). A letter with no match leaves
// the light where it was.
INSTANTIATE_TEST_SUITE_P(
    Keys, PickFromListKeysTest,
    ::testing::Values(PickCase{"Enter", {keys::kEnter}, 1, 13},
                      PickCase{"EscapeGivesHighlighted", {keys::kDown, keys::kEscape}, 2, 27},
                      PickCase{"UpWraps", {keys::kUp, keys::kEnter}, 12, 13},
                      PickCase{"DownWraps", {keys::kEnd, keys::kDown, keys::kEnter}, 1, 13},
                      PickCase{"LetterJumpsToNextMatch", {'j', keys::kEnter}, 6, 13},
                      PickCase{"LetterAgainFindsTheNext", {'J', 'j', keys::kEnter}, 7, 13},
                      PickCase{"LetterWraps", {keys::kEnd, 'j', keys::kEnter}, 1, 13},
                      PickCase{"LetterWithoutMatch", {'z', keys::kEnter}, 1, 13},
                      PickCase{"PageDown", {keys::kPgDn, keys::kEnter}, 12, 13},
                      PickCase{"HomeEnd", {keys::kEnd, keys::kHome, keys::kEnter}, 1, 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickFromListTest, HotLetterIsTheFirstCapital) {
  TestRig rig;
  rig.console.Keys({'b', keys::kEnter});
  // The search passes "mIles", whose hot letter is I, and stops at "Begin" before it reaches
  // "aBc", which also answers to B.
  PickResult r = PickFromList(rig.ctx, {"edit", "mIles  ", "Begin  ", "aBc"}, 7);
  EXPECT_EQ(r.index, 3);
  rig.console.Keys({'i', keys::kEnter});
  EXPECT_EQ(PickFromList(rig.ctx, {"edit", "mIles  ", "Begin  "}, 7).index, 2);
}

TEST(PickFromListTest, PlacedBySettingsAndLeftDrawn) {
  TestRig rig;
  // Left column, top row and the most items shown at once. The width of 20 excludes the frame, so
  // the right edge is 36 + 20 + 1 = 57.
  rig.ctx.toolkit.pickList = {36, 8, 13};
  rig.console.Keys({keys::kDown, keys::kEnter});
  PickFromList(rig.ctx, Months(), 20);
  const CellScreen& s = rig.ctx.screen;
  EXPECT_EQ(s.At(36, 8).ch, 218);
  EXPECT_EQ(s.At(57, 8).ch, 191);
  EXPECT_EQ(s.At(36, 21).ch, 192);  // 12 items, frame below them
  EXPECT_TRUE(CellsAre(s, 37, 9, "Jan                 "));
  EXPECT_TRUE(CellsAre(s, 37, 10, "Feb"));
  EXPECT_NE(s.At(37, 10).bg, s.At(37, 9).bg);  // the highlight
}

TEST(PickFromListTest, DefaultsCentreAtRowSevenWithTwelveRows) {
  TestRig rig;
  std::vector<std::string> items;
  for (int i = 1; i <= 30; ++i) items.push_back("Item " + std::to_string(i));
  rig.console.Key(keys::kEnter);
  PickFromList(rig.ctx, items, 20);
  // The frame is 22 columns wide, 20 for text and 2 for the sides, so columns 30 to 51 leave 29
  // free on either side. Twelve items fill rows 8 to 19, which puts the bottom edge on row 20.
  EXPECT_EQ(rig.ctx.screen.At(30, 7).ch, 218);
  EXPECT_EQ(rig.ctx.screen.At(51, 7).ch, 191);
  EXPECT_EQ(rig.ctx.screen.At(30, 20).ch, 192);
}

TEST(PickFromListTest, ScrollsThroughAListOfAnyLength) {
  TestRig rig;
  std::vector<std::string> items;
  for (int i = 1; i <= 1000; ++i) items.push_back("Ride " + std::to_string(i));
  rig.ctx.toolkit.pickList = {30, 8, 13};
  // End scrolls so that item 1000 sits on the last of the 13 rows, row 21. Up then moves the light
  // without scrolling, as item 999 is already in view.
  rig.console.Keys({keys::kEnd, keys::kUp, keys::kEnter});
  PickResult r = PickFromList(rig.ctx, items, 20);
  EXPECT_EQ(r.index, 999);
  // The last visible row is item 1000, the highlight one above it.
  EXPECT_TRUE(CellsAre(rig.ctx.screen, 31, 21, "Ride 1000"));
  EXPECT_TRUE(CellsAre(rig.ctx.screen, 31, 20, "Ride 999"));
}

TEST(PickFromListTest, ClickChoosesAndWheelMoves) {
  TestRig rig;
  rig.ctx.toolkit.pickList = {36, 8, 13};
  // The frame's top edge is row 8 and the first item is on row 9, so row 12 holds item 4. The
  // click reports the same last key as Enter.
  rig.console.Click(40, 12);
  PickResult r = PickFromList(rig.ctx, Months(), 20);
  EXPECT_EQ(r.index, 4);
  EXPECT_EQ(r.lastKey, 13);
  rig.console.Wheel(false).Wheel(false).Key(keys::kEnter);
  EXPECT_EQ(PickFromList(rig.ctx, Months(), 20).index, 3);
}

TEST(PickFromListTest, TheWheelStopsAtTheEndsWhereTheKeysGoRound) {
  TestRig rig;
  rig.console.Wheel(true).Key(keys::kEnter);
  EXPECT_EQ(PickFromList(rig.ctx, Months(), 20).index, 1);
  rig.console.Key(keys::kUp).Key(keys::kEnter);
  EXPECT_EQ(PickFromList(rig.ctx, Months(), 20).index, 12);
  rig.console.Key(keys::kEnd);
  // Three turns past the end would reach item 3 if the wheel went round as the Down key does.
  for (int turn = 0; turn < 3; ++turn) rig.console.Wheel(false);
  rig.console.Key(keys::kEnter);
  EXPECT_EQ(PickFromList(rig.ctx, Months(), 20).index, 12);
}

TEST(PickFromListTest, ListNearTheBottomStaysOnScreen) {
  TestRig rig;
  rig.ctx.toolkit.pickList = {1, 20, 12};
  rig.console.Keys({keys::kEnd, keys::kEnter});
  PickResult r = PickFromList(rig.ctx, Months(), 7);
  EXPECT_EQ(r.index, 12);
  // From row 20 the frame can reach no lower than row 25, which leaves four item rows instead of
  // the twelve asked for; End must still scroll to item 12.
  EXPECT_EQ(rig.ctx.screen.At(1, 25).ch, 192);
}

}  // namespace
}  // namespace spokepad
