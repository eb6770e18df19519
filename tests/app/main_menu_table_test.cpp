// The menu, its help and the main loop read one table of entries: each entry's
// hot letter must reach the entry the help explains and the operation it names.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "app/main_menu.h"
#include "app/menu_dispatch.h"
#include "app/screens.h"
#include "rides/ride_fixtures.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

using test::MakeRide;
using test::RideFileBytes;
using test::ScreenDump;
using test::TestRig;

struct EntryCase {
  char letter;
  const char* text;         // the entry the letter chooses
  const char* helpHeading;  // what F1 shows about it; none for Quit
  // A text on the first screen of the entry's operation, and its row.
  const char* firstScreen;
  int row;
};

// Written from what a user sees, not from the table: a table whose rows were
// shuffled, or an action given to the wrong entry, fails here. Each list file
// holds a name of its own, so that the list editor shows which list it edits.
const EntryCase kCases[] = {
    {'a', "  Add Ride Data", "Add Ride Data", " ADD NEW RIDE ", 2},
    {'e', "  Edit Ride Data", "Edit Ride Data", "Which MONTH would you like to VIEW?", 4},
    {'d', "  Delete Ride Data", "Delete Ride Data", "Which MONTH would you like to VIEW?", 4},
    {'t', "  Text Report", "Text Report ", "Choose BIKE ridden", 3},
    {'g', "  Graphic Report", "Graphic Report", "Choose BIKE ridden", 5},
    {'b', "  edit Bike list", "Edit Bike List", "Tourer", 13},
    {'s', "  edit Start list", "Edit Start List", "Home", 13},
    {'i', "  edIt destination list", "Edit End List", "Lake", 13},
    {'r', "  edit Route list", "Edit Route List", "Hills", 13},
    {'u', "  sUmmary report", "Summary Report", "Which MONTH would you like to", 4},
    {'q', "  Quit", nullptr, nullptr, 0},
};

TEST(MainMenuTable, EveryEntryIsInTheMenuInItsOrder) {
  ASSERT_EQ(MainMenuEntries().size(), std::size(kCases));
  MenuRecord menu;
  InitMainMenu(menu);
  ASSERT_EQ(menu.entryCount, static_cast<int>(std::size(kCases)));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_EQ(menu.entries[i], kCases[i].text);
    EXPECT_EQ(MainMenuEntries()[i].hotLetter, kCases[i].letter - 'a' + 'A');
  }
  EXPECT_EQ(MainMenuEntryAt(0), nullptr);
  EXPECT_EQ(MainMenuEntryAt(static_cast<int>(std::size(kCases)) + 1), nullptr);
}

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << "entry of hot letter " << c.letter;
}

TEST(MainMenuTable, QuitEndsTheLoopAndANumberThatIsNoEntryIsAFault) {
  TestRig rig;
  const int quit = static_cast<int>(std::size(kCases));
  EXPECT_FALSE(CarryOutMenuEntry(rig.ctx, quit));
  EXPECT_EQ(rig.console.screensAtEvents.size(), 0u);  // nothing was shown
  for (int number : {0, -1, quit + 1}) {
    EXPECT_THROW(CarryOutMenuEntry(rig.ctx, number), std::logic_error) << number;
  }
}

class MainMenuEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MainMenuEntryTest, HotLetterChoosesTheEntryTheHelpExplains) {
  const EntryCase& c = GetParam();
  TestRig rig;
  // Home first so that the search from the highlight starts at entry 1; F1
  // then explains the entry the letter moved to, before it is taken.
  rig.console.Keys({keys::kHome, static_cast<KeyCode>(c.letter)});
  MenuRecord menu;
  InitMainMenu(menu);
  const MenuResult result = ShowMenu(rig.ctx, menu, MenuShown::kAsWindow, 1);
  int choice = result.choice;
  const MainMenuEntry* entry = MainMenuEntryAt(choice);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text, c.text);
  EXPECT_EQ(result.end, MenuEnd::kChosen);

  KeyCode f1 = keys::kF1;
  MenuEnd unused = MenuEnd::kChosen;
  rig.console.Key(keys::kEnter);
  const size_t before = rig.console.screensAtEvents.size();
  menu.keyHook(rig.ctx, f1, choice, unused);
  if (c.helpHeading == nullptr) {
    EXPECT_FALSE(entry->help.has_value());
    EXPECT_EQ(rig.console.screensAtEvents.size(), before);  // no window waited for a key
    return;
  }
  ASSERT_EQ(rig.console.screensAtEvents.size(), before + 1);
  const CellScreen& help = rig.console.screensAtEvents.back();
  const std::string heading = c.helpHeading;
  const int col = 1 + (50 - static_cast<int>(heading.size())) / 2;
  EXPECT_TRUE(test::CellsAre(help, col, 17, heading, 14, 1)) << ScreenDump(help);
}

TEST_P(MainMenuEntryTest, HotLetterInTheMainLoopRunsTheEntrysOperation) {
  const EntryCase& c = GetParam();
  TestRig rig;
  // A diary with a ride and a name in every list, so that every operation
  // has something to show.
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(3, 1, 10)}));
  rig.WriteFile("BICYCLES.SP", "Tourer\r\n");
  rig.WriteFile("sp_start.sp", "Home\r\n");
  rig.WriteFile("sp_dest.sp", "Lake\r\n");
  rig.WriteFile("sp_via.sp", "Hills\r\n");
  rig.console.Key(static_cast<KeyCode>(c.letter));
  if (c.firstScreen == nullptr) {
    // Quit: the farewells, then the loop is over.
    rig.console.Key('k').Key('g');
    RunMainLoop(rig.ctx);
    EXPECT_TRUE(rig.console.ScriptDone());
    return;
  }
  // The operation waits for a key the script does not have: the screen is
  // then the operation's first.
  EXPECT_THROW(RunMainLoop(rig.ctx), test::ScriptExhausted);
  EXPECT_NE(test::TrimmedRow(rig.ctx.screen, c.row).find(c.firstScreen), std::string::npos)
      << ScreenDump(rig.ctx.screen);
}

INSTANTIATE_TEST_SUITE_P(Entries, MainMenuEntryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(1, info.param.letter); });

}  // namespace
TEST(MainMenuTable, OnlyTheLastEntryEndsTheMainLoop) {
  const std::span<const MainMenuEntry> entries = MainMenuEntries();
  ASSERT_FALSE(entries.empty());
  for (size_t i = 0; i + 1 < entries.size(); ++i) {
    EXPECT_FALSE(entries[i].EndsMainLoop()) << entries[i].text;
  }
  EXPECT_TRUE(entries.back().EndsMainLoop());
}

}  // namespace spokepad
