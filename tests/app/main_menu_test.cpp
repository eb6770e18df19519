/*
 * Drives the main menu with scripted keys and clicks on a test rig and checks the entry it
 * returns, the cells it draws and the help behind F1. A test queues its input first, fills a
 * MenuRecord with InitMainMenu and then runs ShowMenu, which takes events until an entry is chosen
 * or Escape is pressed. The rig keeps a copy of the screen for each event, taken before the event
 * acts, so screen 0 is the menu as first drawn. Time is the rig's own clock, which lets waits of
 * many seconds be checked exactly.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "support/screen_assertions.h"
#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;

// Keys to press from entry 1, and how the menu must end. Choices count from 1, so Quit is 11.
struct MenuKeysCase {
  const char* name;
  std::vector<KeyCode> keys;
  int choice;
  MenuEnd end;
};

class MainMenuKeysTest : public ::testing::TestWithParam<MenuKeysCase> {};

TEST_P(MainMenuKeysTest, EndsOnTheRightEntry) {
  const MenuKeysCase& c = GetParam();
  TestRig rig;
  for (KeyCode k : c.keys) rig.console.Key(k);
  MenuRecord menu;
  InitMainMenu(menu);
  MenuResult result = ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 1);
  EXPECT_EQ(result.choice, c.choice);
  EXPECT_EQ(result.end, c.end);
  // Every key must have been used: a menu that ended too early could still return the right entry.
  EXPECT_TRUE(rig.console.ScriptDone());
}

// Escape also returns the highlighted entry, so only the end value tells it from Enter: two Downs
// and Escape give choice 3 with kEscaped. A hot letter needs no Enter, its case does not matter,
// and its search wraps, so 'a' pressed on entry 11 finds entry 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuKeysTest,
    ::testing::Values(
        MenuKeysCase{"Enter", {keys::kEnter}, 1, MenuEnd::kChosen},
        MenuKeysCase{"EscapeChoosesHighlighted", {keys::kEscape}, 1, MenuEnd::kEscaped},
        MenuKeysCase{
            "EscapeAfterMoving", {keys::kDown, keys::kDown, keys::kEscape}, 3, MenuEnd::kEscaped},
        MenuKeysCase{"LowerQ", {'q'}, 11, MenuEnd::kChosen},
        MenuKeysCase{"UpperQ", {'Q'}, 11, MenuEnd::kChosen},
        MenuKeysCase{"IChoosesDestinationList", {'i'}, 8, MenuEnd::kChosen},
        MenuKeysCase{"UChoosesSummary", {'u'}, 10, MenuEnd::kChosen},
        MenuKeysCase{"LowerEIsEdit", {'e'}, 2, MenuEnd::kChosen},
        MenuKeysCase{
            "LetterWithoutEntryDoesNothing", {'z', 'x', keys::kEnter}, 1, MenuEnd::kChosen},
        MenuKeysCase{"UpWrapsToQuit", {keys::kUp, keys::kEnter}, 11, MenuEnd::kChosen},
        MenuKeysCase{
            "DownWrapsToFirst", {keys::kEnd, keys::kDown, keys::kEnter}, 1, MenuEnd::kChosen},
        MenuKeysCase{
            "RightAndSpaceMoveOn", {keys::kRight, keys::kSpace, keys::kEnter}, 3, MenuEnd::kChosen},
        MenuKeysCase{
            "LeftMovesBack", {keys::kEnd, keys::kLeft, keys::kEnter}, 10, MenuEnd::kChosen},
        MenuKeysCase{"HomeEnd", {keys::kEnd, keys::kHome, keys::kEnter}, 1, MenuEnd::kChosen},
        MenuKeysCase{"UnknownKeysDoNothing",
                     {keys::kF5, keys::kIns, '7', keys::kEnter},
                     1,
                     MenuEnd::kChosen},
        MenuKeysCase{"SearchStartsAtHighlight", {keys::kEnd, 'a'}, 1, MenuEnd::kChosen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenuTest, DrawsItsGeometryAndColours) {
  TestRig rig;
  // Fills the background with character 177, so that cells the menu must not touch can be
  // recognised beside it and after it closes.
  FillArea(rig.ctx, {1, 1, 80, 22}, {pc_colour::kWhite, pc_colour::kBlue}, PcGlyph::kMediumShade);
  rig.console.Key(keys::kEnter);
  MenuRecord menu;
  InitMainMenu(menu);
  ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 1);
  const CellScreen& s = rig.console.screensAtEvents.at(0);
  // Top edge of character 223 in brown on green, columns 22 to 57.
  EXPECT_TRUE(CellsAre(s, 22, 3, std::string(36, '\xdf'), 6, 2));
  // Columns 21 and 58 still show the background, which fixes the top edge at exactly 36 columns.
  EXPECT_EQ(s.At(21, 3).ch, 177);
  EXPECT_EQ(s.At(58, 3).ch, 177);
  // Titles are centred in the 36 columns: 8 letters start at 22 + 28 / 2 = 36, and 9 letters at 22
  // + 27 / 2 = 35, the half column being dropped.
  EXPECT_TRUE(CellsAre(s, 36, 4, "SPOKEPAD", 15, 2));
  EXPECT_TRUE(CellsAre(s, 35, 5, "Main Menu", 15, 2));
  EXPECT_TRUE(CellsAre(s, 22, 6, std::string(36, '\xc4'), 6, 2));
  // Entry 1 highlighted: white on blue, padded to 23, marker in column 28.
  EXPECT_TRUE(CellsAre(s, 29, 8, "  Add Ride Data        ", 15, 1));
  EXPECT_EQ(s.At(28, 8).ch, 16);
  EXPECT_EQ(s.At(28, 8).fg, 6);
  // Other entries black on green with the hot letter in white.
  EXPECT_TRUE(CellsAre(s, 29, 9, "  ", 0, 2));
  EXPECT_TRUE(CellsAre(s, 31, 9, "E", 15, 2));
  EXPECT_TRUE(CellsAre(s, 32, 9, "dit Ride Data", 0, 2));
  // Row 14 is entry 7, since entry 1 is on row 8. Its hot letter is not its first letter, so the
  // white cell sits inside the text, at column 36.
  EXPECT_TRUE(CellsAre(s, 29, 14, "  edit ", 0, 2));
  EXPECT_TRUE(CellsAre(s, 36, 14, "S", 15, 2));
  EXPECT_TRUE(CellsAre(s, 29, 18, "  ", 0, 2));
  EXPECT_TRUE(CellsAre(s, 32, 18, "uit", 0, 2));
  EXPECT_TRUE(CellsAre(s, 31, 18, "Q", 15, 2));
  EXPECT_TRUE(CellsAre(s, 22, 19, std::string(36, ' '), -1, 2));
  // Shadow: one column to the left, one row below, dark grey blocks.
  EXPECT_TRUE(CellsAre(s, 21, 4, "\xdb", 8));
  EXPECT_TRUE(CellsAre(s, 21, 20, std::string(36, '\xdb'), 8));
  // The shadow is as wide as the window but shifted left, so it ends at column 56 and leaves 57
  // alone.
  EXPECT_EQ(s.At(57, 20).ch, 177);
  // The window is gone afterwards.
  EXPECT_EQ(rig.ctx.screen.At(30, 8).ch, 177);
}

TEST(MainMenuTest, F1ShowsHelpOfHighlightedEntryAndMenuGoesOn) {
  TestRig rig;
  // The screens are numbered by these four keys: 2 is taken while the help waits for 'x', and 3
  // when the menu waits for Enter. The 'x' only closes the help and does not reach the menu.
  rig.console.Keys({keys::kDown, keys::kF1, 'x', keys::kEnter});
  MenuRecord menu;
  InitMainMenu(menu);
  MenuResult result = ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 1);
  EXPECT_EQ(result.choice, 2);
  // The screen while the help waited for its key.
  const CellScreen& help = rig.console.screensAtEvents.at(2);
  EXPECT_TRUE(CellsAre(help, 21, 15, " H E L P ", 14, 1));
  // The heading is centred in the 50 columns of the help box: 14 letters start at 1 + 36 / 2 = 19.
  EXPECT_TRUE(CellsAre(help, 19, 17, "Edit Ride Data", 14, 1));
  EXPECT_TRUE(CellsAre(help, 5, 18, "use this option to edit information about", 15, 1));
  EXPECT_TRUE(CellsAre(help, 16, 21, " press any key ... ", 15, 1));
  EXPECT_EQ(help.At(1, 15).ch, 218);
  EXPECT_EQ(help.At(50, 21).ch, 217);
  // After the help the menu is back whole, same entry highlighted.
  const CellScreen& after = rig.console.screensAtEvents.at(3);
  EXPECT_TRUE(CellsAre(after, 29, 9, "  Edit Ride Data", 15, 1));
  // This cell of the menu's shadow lay under the help box, so closing the help must restore more
  // than the menu's inside.
  EXPECT_EQ(after.At(21, 17).ch, 219);
}

TEST(MainMenuTest, HelpClosesByItselfAfterTwentySeconds) {
  TestRig rig;
  rig.console.Key(keys::kF1).After(60000).Key(keys::kEnter);
  MenuRecord menu;
  InitMainMenu(menu);
  int64_t start = rig.clock.now;
  ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 1);
  // 199 pauses of 100 ms: the help gave up after 19.9 s; the key came at 60 s.
  EXPECT_EQ(rig.clock.now - start, 60000);
  const CellScreen& s = rig.console.screensAtEvents.at(1);
  // The help had already gone when Enter arrived, so the key went to the menu and was not spent on
  // closing the help.
  EXPECT_TRUE(CellsAre(s, 29, 8, "  Add Ride Data", 15, 1));
  EXPECT_NE(s.RowText(15, 21, 29), " H E L P ");
}

TEST(MainMenuTest, HelpWaitsExactlyUntilItsLimit) {
  TestRig rig;
  MenuRecord menu;
  InitMainMenu(menu);
  KeyCode f1 = keys::kF1;
  MenuEnd end = MenuEnd::kChosen;
  int64_t start = rig.clock.now;
  // Calls the hook directly with an empty script, so that nothing but the time limit can end the
  // wait.
  menu.keyHook(rig.ctx, f1, 1, end);
  EXPECT_EQ(rig.clock.now - start, 19900);
}

TEST(MainMenuTest, F1OnQuitShowsNothing) {
  TestRig rig;
  rig.console.Keys({keys::kEnd, keys::kF1, keys::kEnter});
  MenuRecord menu;
  InitMainMenu(menu);
  int64_t start = rig.clock.now;
  MenuResult result = ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 1);
  EXPECT_EQ(result.choice, 11);
  // An unmoved clock shows that no wait took place, not even a short one.
  EXPECT_EQ(rig.clock.now, start);
  // Screen 1 is from before F1 and screen 2 from after it; being equal, they show that F1 drew
  // nothing.
  EXPECT_EQ(rig.console.screensAtEvents.at(1), rig.console.screensAtEvents.at(2));
}

TEST(MainMenuTest, ClickChoosesEntry) {
  TestRig rig;
  // Row 12 is the fifth entry, as 12 - 8 + 1 = 5. The click both selects and accepts it, with no
  // Enter in the script.
  rig.console.Click(35, 12);
  MenuRecord menu;
  InitMainMenu(menu);
  MenuResult result = ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 1);
  EXPECT_EQ(result.choice, 5);
  EXPECT_EQ(result.end, MenuEnd::kChosen);
}

}  // namespace
}  // namespace spokepad
