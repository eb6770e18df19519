/*
 * Runs the month chooser, the ride chooser, ride deletion and the main menu's ride entries against
 * a TestRig, which stands in for the folder, console and clock. A test writes RIDEDATA.SP, queues
 * its keys and only then makes the call, because the call runs to its end on the queued script.
 * What the user saw is read afterwards from the screens recorded at the scripted events, and what
 * was stored is read back as bytes.
 */
#include "rides/ride_chooser.h"

#include <gtest/gtest.h>

#include "app/menu_dispatch.h"
#include "platform/key_code.h"
#include "platform/runtime_error.h"
#include "rides/ride_fixtures.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::MakeRide;
using test::RideFileBytes;
using test::ScreenDump;
using test::TestRig;

// Queues keys only; the chooser takes them when it is called later. The list opens on January, so
// month 7 needs six Downs before Enter and month 1 needs Enter alone.
void PickMonth(TestRig& rig, int month) {
  for (int i = 1; i < month; ++i) rig.console.Key(keys::kDown);
  rig.console.Key(keys::kEnter);
}

struct LineCase {
  int month, day;
  long double miles;
  const char* line;
};

// The miles take at least five columns, so 23.5 gets a leading space and 12345.6 pushes the rest
// right. "12/25 for  23.5 miles." would be 22 characters and loses its last two.
TEST(RideLineText, DateAndMilesCutToTwentyCharacters) {
  const LineCase cases[] = {
      {7, 4, 23.5L, "7/4 for  23.5 miles."}, {12, 25, 23.5L, "12/25 for  23.5 mile"},
      {1, 1, 0, "1/1 for   0.0 miles."},     {3, 10, 12345.6L, "3/10 for 12345.6 mil"},
      {5, 9, 7.25L, "5/9 for   7.3 miles."},
  };
  for (const LineCase& c : cases)
    EXPECT_EQ(RideLineText(MakeRide(c.month, c.day, c.miles)), c.line);
}

TEST(MonthChooser, ShowsTheMonthsAndGivesTheChosenOne) {
  TestRig rig;
  rig.console.Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter);
  EXPECT_EQ(MonthChooser(rig.ctx), 3);
  // The first recorded screen shows the list before either Down has moved the highlight.
  const CellScreen& shown = rig.console.screensAtEvents.at(0);
  EXPECT_TRUE(CellsAre(shown, 23, 4, "Which MONTH would you like to VIEW?", 14, 1))
      << ScreenDump(shown);
  EXPECT_TRUE(CellsAre(shown, 37, 9, "Jan"));
  EXPECT_EQ(shown.At(36, 8).ch, 218);
  EXPECT_EQ(shown.At(1, 1).ch, 177);
  EXPECT_EQ(rig.ctx.toolkit.pickList.visibleRows, 13);
}

// Looks in row 13 alone, the middle row of the box, so a box drawn elsewhere would go unseen here.
bool ShowsNoRideData(const CellScreen& screen) {
  return test::TrimmedRow(screen, 13).find("No Ride Data Found") != std::string::npos;
}

TEST(ChooseRide, EscapeInTheMonthChooserGivesNothingAndNoBox) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(1, 1, 1)}));
  rig.console.Key(keys::kEscape);
  // The box's wait runs on the rig's clock, so an unchanged clock proves there was none.
  int64_t before = rig.clock.now;
  EXPECT_EQ(ChooseRide(rig.ctx), std::nullopt);
  EXPECT_EQ(rig.clock.now, before);  // no five-second box
  EXPECT_FALSE(ShowsNoRideData(rig.ctx.screen));
}

TEST(ChooseRide, ListsTheMonthsRidesInFileOrderAndGivesTheChosenPosition) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP",
                RideFileBytes({MakeRide(6, 30, 1), MakeRide(7, 4, 23.5L), MakeRide(8, 1, 3),
                               MakeRide(7, 4, 23.5L), MakeRide(7, 9, 5)}));
  PickMonth(rig, 7);
  // July's rides sit at file positions 2, 4 and 5, so one Down reaches position 4. The twin at
  // position 2 has the same text, so the result must come from the row and not from matching the
  // line.
  rig.console.Key(keys::kDown).Key(keys::kEnter);
  EXPECT_EQ(ChooseRide(rig.ctx), 4);  // the second of two identical lines
  const CellScreen& shown = rig.console.screensAtEvents.back();
  EXPECT_TRUE(CellsAre(shown, 23, 6, "Which RIDE would you like to EDIT?", 14, 1))
      << ScreenDump(shown);
  EXPECT_EQ(shown.At(30, 8).ch, 218);
  EXPECT_TRUE(CellsAre(shown, 31, 9, "7/4 for  23.5 miles."));
  EXPECT_TRUE(CellsAre(shown, 31, 10, "7/4 for  23.5 miles."));
  EXPECT_TRUE(CellsAre(shown, 31, 11, "7/9 for   5.0 miles."));
  EXPECT_EQ(rig.ctx.rides.rideCount(), 5);  // loaded as read
}

TEST(ChooseRide, EscapeInTheRideListGivesNothing) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(1, 5, 1), MakeRide(1, 6, 2)}));
  PickMonth(rig, 1);
  // The highlight is on a ride when Escape comes, and still none is chosen.
  rig.console.Key(keys::kDown).Key(keys::kEscape);
  EXPECT_EQ(ChooseRide(rig.ctx), std::nullopt);
}

TEST(ChooseRide, NoRidesInTheMonthShowsTheBoxForFiveSeconds) {
  // A missing file and a file with rides in February only must end alike when March is picked.
  for (bool withFile : {false, true}) {
    TestRig rig;
    if (withFile) rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(2, 5, 1)}));
    PickMonth(rig, 3);
    int64_t before = rig.clock.now;
    EXPECT_EQ(ChooseRide(rig.ctx), std::nullopt);
    // No key is taken while the box is up, so the current screen is read instead of a recorded
    // one.
    const CellScreen& box = rig.ctx.screen;
    EXPECT_TRUE(CellsAre(box, 28, 13, "   No Ride Data Found   ", 15, 4)) << ScreenDump(box);
    EXPECT_TRUE(CellsAre(box, 28, 12, std::string(24, ' '), 15, 4));
    EXPECT_TRUE(CellsAre(box, 28, 14, std::string(24, ' '), 15, 4));
    EXPECT_EQ(box.At(25, 11).ch, 218);
    // The clock counts milliseconds; the wait may end up to 200 short of five seconds but not run
    // over.
    EXPECT_GE(rig.clock.now - before, 4800);
    EXPECT_LE(rig.clock.now - before, 5000);
  }
}

TEST(ChooseRide, EveryRideOfABusyMonthCanBeChosen) {
  TestRig rig;
  std::vector<RideRecord> rides;
  rides.push_back(MakeRide(4, 1, 1));
  // The April ride holds position 1, so the 300 May rides take positions 2 to 301 and End must
  // land on 301.
  for (int i = 0; i < 300; ++i) rides.push_back(MakeRide(5, 1 + i % 31, i));
  rig.WriteFile("RIDEDATA.SP", RideFileBytes(rides));
  PickMonth(rig, 5);
  rig.console.Key(keys::kEnd).Key(keys::kEnter);
  EXPECT_EQ(ChooseRide(rig.ctx), 301);
}

TEST(ChooseRide, UnreadableRideFileIsTheRunTimeError) {
  TestRig rig;
  // One 22-byte record and three more bytes make 25, which is not a whole number of records.
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(1, 1, 1)}) + "abc");
  PickMonth(rig, 1);
  try {
    ChooseRide(rig.ctx);
    FAIL() << "expected the run-time error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 100);
  }
}

TEST(DeleteRide, SecondOfThreeLeavesTheOthersInOrder) {
  TestRig rig;
  RideRecord a = MakeRide(1, 1, 1), b = MakeRide(2, 2, 2), c = MakeRide(3, 3, 3);
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({a, b, c}));
  // Positions count from 1, so 2 names b; the two rides left fill 2 * 22 = 44 bytes.
  DeleteRide(rig.ctx, 2);
  std::string now = rig.ReadFile("RIDEDATA.SP");
  EXPECT_EQ(now.size(), 44u);
  EXPECT_EQ(now, RideFileBytes({a, c}));
}

TEST(DeleteRide, TheOnlyRideLeavesAnEmptyFile) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(1, 1, 1)}));
  DeleteRide(rig.ctx, 1);
  // The emptied file must stay in the folder, not be removed.
  ASSERT_TRUE(rig.HasFile("RIDEDATA.SP"));
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), "");
}

TEST(DeleteRide, APositionTheFileNoLongerHasRemovesNothing) {
  TestRig rig;
  // The file lost rides after the chooser read it: the position names none.
  const std::string bytes = RideFileBytes({MakeRide(1, 1, 1), MakeRide(2, 2, 2)});
  rig.WriteFile("RIDEDATA.SP", bytes);
  // With two rides the valid positions are 1 and 2, so 0 and 3 lie just outside at either end.
  for (int position : {0, 3, -1}) {
    DeleteRide(rig.ctx, position);
    EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), bytes) << position;
  }
}

TEST(MainMenuRideEntries, DeleteChoosesThenDeletesWithTheEditTitle) {
  TestRig rig;
  RideRecord a = MakeRide(9, 1, 1), b = MakeRide(9, 2, 2);
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({a, b}));
  PickMonth(rig, 9);
  rig.console.Key(keys::kEnter);
  CarryOutMenuEntry(rig.ctx, 3);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes({b}));
  EXPECT_TRUE(
      CellsAre(rig.console.screensAtEvents.back(), 23, 6, "Which RIDE would you like to EDIT?"));
}

TEST(MainMenuRideEntries, BackingOutOfTheChooserChangesNothing) {
  for (int entry : {2, 3}) {
    TestRig rig;
    std::string rides = RideFileBytes({MakeRide(9, 1, 1)});
    rig.WriteFile("RIDEDATA.SP", rides);
    PickMonth(rig, 9);
    rig.console.Key(keys::kEscape);
    CarryOutMenuEntry(rig.ctx, entry);
    EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rides);
    EXPECT_TRUE(rig.console.ScriptDone());
    // Opening the form creates the name lists, so a missing BICYCLES.SP shows it was not reached.
    EXPECT_FALSE(rig.HasFile("BICYCLES.SP"));  // the form never opened
  }
}

TEST(MainMenuRideEntries, EditOpensTheFormOnTheChosenRide) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(9, 1, 1), MakeRide(9, 2, 2, 4, 10)}));
  PickMonth(rig, 9);
  rig.console.Key(keys::kDown).Key(keys::kEnter);
  // Taken before the form's own key is queued: eight Downs and Enter for September, then Down and
  // Enter for the ride, make 11 events, so index 11 is the form's first screen.
  size_t form = rig.console.Pending();
  rig.console.Key(keys::kEscape);
  CarryOutMenuEntry(rig.ctx, 2);
  const CellScreen& shown = rig.console.screensAtEvents.at(form);
  EXPECT_TRUE(CellsAre(shown, 30, 2, " Edit Existing Ride ")) << ScreenDump(shown);
  EXPECT_TRUE(CellsAre(shown, 20, 12, "2 "));
  EXPECT_TRUE(CellsAre(shown, 20, 14, "4"));
}

TEST(MainMenuRideEntries, AddOpensTheFormForANewRide) {
  TestRig rig;
  rig.console.Key(keys::kEscape);
  CarryOutMenuEntry(rig.ctx, 1);
  // Adding asks for no month or ride, so the form is already up at the first key.
  EXPECT_TRUE(CellsAre(rig.console.screensAtEvents.at(0), 33, 2, " ADD NEW RIDE "));
}

}  // namespace
}  // namespace spokepad
