/*
 * These tests run ShowMenu against a scripted console: input is queued first, the menu consumes
 * it, and the returned entry number and way of ending are compared. Queuing has to come before the
 * call, because ShowMenu does not return until something ends the menu. The last test also
 * compares the screen before, during and after the menu.
 */
#include <gtest/gtest.h>

#include "support/screen_assertions.h"
#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;

// The entries array counts from zero while results count from one, so entries[1], "Beta", comes
// back as entry 2. InitMenu runs first so that the fields not set here have defined values.
MenuRecord ThreeEntries() {
  MenuRecord menu;
  InitMenu(menu);
  menu.title = "Pick";
  menu.entries[0] = "Alpha";
  menu.entries[1] = "Beta";
  menu.entries[2] = "Gamma";
  menu.entryCount = 3;
  return menu;
}

struct EndCase {
  const char* name;
  bool allowEscape;
  std::vector<KeyCode> keys;
  // One-based entry to light first; values outside 1 to 3 are deliberate and get pulled to the
  // nearest entry, so 9 lights 3 and -4 lights 1.
  int start;
  MenuResult result;
};

class MenuEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(MenuEnds, GivesTheEntryAndHowTheMenuEnded) {
  const EndCase& c = GetParam();
  TestRig rig;
  for (KeyCode k : c.keys) rig.console.Key(k);
  MenuRecord menu = ThreeEntries();
  menu.allowEscape = c.allowEscape;
  EXPECT_EQ(ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, c.start), c.result);
  // Leftover input would mean that the menu ended too early, for instance on an Escape it should
  // have ignored.
  EXPECT_TRUE(rig.console.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuEnds,
    ::testing::Values(
        EndCase{"Enter", true, {keys::kEnter}, 1, {1, MenuEnd::kChosen}},
        EndCase{"EscapeGivesTheLitEntry",
                true,
                {keys::kDown, keys::kEscape},
                1,
                {2, MenuEnd::kEscaped}},
        EndCase{"EscapeNotAllowedIsIgnored",
                false,
                {keys::kEscape, keys::kEnter},
                1,
                {1, MenuEnd::kChosen}},
        EndCase{"HotLetterChooses", true, {'g'}, 1, {3, MenuEnd::kChosen}},
        EndCase{
            "UpOnTheFirstLightsTheLast", true, {keys::kUp, keys::kEnter}, 1, {3, MenuEnd::kChosen}},
        EndCase{"DownOnTheLastLightsTheFirst",
                true,
                {keys::kDown, keys::kEnter},
                3,
                {1, MenuEnd::kChosen}},
        EndCase{
            "StartBeyondTheEntriesLightsTheLast", true, {keys::kEnter}, 9, {3, MenuEnd::kChosen}},
        EndCase{"StartBeforeTheEntriesLightsTheFirst",
                true,
                {keys::kEscape},
                -4,
                {1, MenuEnd::kEscaped}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuTest, TheWheelStepsRoundFromEitherEnd) {
  TestRig rig;
  rig.console.Wheel(true).Key(keys::kEnter);
  MenuRecord menu = ThreeEntries();
  EXPECT_EQ(ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 1), (MenuResult{3, MenuEnd::kChosen}));
  rig.console.Wheel(false).Key(keys::kEnter);
  EXPECT_EQ(ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 3), (MenuResult{1, MenuEnd::kChosen}));
}

TEST(MenuTest, AMenuOfNoEntriesEndsAtOnceOnEntryZero) {
  TestRig rig;  // no keys: a wait for one would fail the test
  MenuRecord menu;
  InitMenu(menu);
  EXPECT_EQ(ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 1), (MenuResult{0, MenuEnd::kChosen}));
}

// A window gives back the screen under it; a menu in place stays drawn with
// the chosen entry lit.
TEST(MenuTest, AWindowGoesAndAMenuInPlaceStays) {
  for (MenuShown shown : {MenuShown::kAsWindow, MenuShown::kInPlace}) {
    TestRig rig;
    const CellScreen before = rig.ctx.screen;
    rig.console.Key(keys::kDown).Key(keys::kEnter);
    MenuRecord menu = ThreeEntries();
    ShowMenu(rig.ctx, menu, shown, 1);
    // Screens are recorded as each event is delivered, so index 1 is the menu when Enter arrives:
    // Down has already moved the light to "Beta". A fresh rig per pass keeps that index right.
    const CellScreen& lit = rig.console.screensAtEvents.at(1);
    if (shown == MenuShown::kAsWindow) {
      EXPECT_EQ(rig.ctx.screen, before);
    } else {
      EXPECT_NE(rig.ctx.screen, before);
      for (int row = 1; row <= kScreenRows; ++row)
        EXPECT_EQ(rig.ctx.screen.RowText(row), lit.RowText(row)) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace spokepad
