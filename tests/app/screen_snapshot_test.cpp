// The program's main screens, every cell of them, against committed goldens:
// each is reached from the start of the program with the keys a user would
// press, on one fixed diary, so that any change to what a user sees shows.
#include "support/screen_snapshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/program.h"
#include "platform/number_text.h"
#include "rides/ride_file.h"
#include "rides/ride_fixtures.h"
#include "rides/shown_distance.h"
#include "support/golden_update.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::MakeRide;
using test::MatchesGoldenScreen;
using test::RideFileBytes;
using test::ScreenSnapshot;
using test::SnapshotDifference;
using test::TestRig;

// Thrown by the script once the screen is taken: the program stops right
// there, with nothing more done that a later key would do.
struct SnapshotTaken {};

// Four rides of two bikes in January and March, and the four lists.
void WriteFixedDiary(TestRig& rig) {
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(1, 3, 20.5, 1, 15, 1, 1, 1, 1),
                                              MakeRide(1, 9, 12.0, 0, 45, 2, 2, 2, 1),
                                              MakeRide(3, 14, 31.25, 2, 5, 1, 1, 2, 1),
                                              MakeRide(3, 28, 8.0, 0, 30, 2, 2, 1, 1)}));
  rig.WriteFile("BICYCLES.SP", "Trek\r\nCannondale\r\nBianchi\r\n");
  rig.WriteFile("sp_start.sp", "Home\r\nWork\r\n");
  rig.WriteFile("sp_dest.sp", "Lake\r\nPark\r\n");
  rig.WriteFile("sp_via.sp", "River path\r\n");
}

void NoDiary(TestRig&) {}

// A printer set up but switched off.
void PrinterOff(TestRig& rig) {
  WriteFixedDiary(rig);
  rig.WriteFile("PRINTER.SP", "\x1b@\r\n");
  rig.printer.status = 0;
}

void ReadOnlyRideFile(TestRig& rig) {
  WriteFixedDiary(rig);
  chmod(rig.PathOf("RIDEDATA.SP").c_str(), 0444);
}

// A bike list that cannot be read keeps the list editor's opener asking for
// the problem to be fixed.
void UnreadableBikeList(TestRig& rig) {
  WriteFixedDiary(rig);
  chmod(rig.PathOf("BICYCLES.SP").c_str(), 0200);
}

using test::ScriptedConsole;

void Down(ScriptedConsole& console, int times) {
  for (int i = 0; i < times; ++i) console.Key(keys::kDown);
}

// Picks the form's field of that place in its list (1: Bike).
void FormField(ScriptedConsole& console, int place) {
  Down(console, place - 1);
  console.Key(keys::kEnter);
}

struct ScreenCase {
  const char* name;
  void (*diary)(TestRig&);
  // The keys from the start of the program up to the screen.
  void (*keys)(ScriptedConsole&);
};

const ScreenCase kScreens[] = {
    {"title", WriteFixedDiary, [](ScriptedConsole&) {}},
    {"main_menu", WriteFixedDiary, [](ScriptedConsole& c) { c.Key('x'); }},
    {"main_menu_on_summary", WriteFixedDiary,
     [](ScriptedConsole& c) { c.Key('x').Key(keys::kUp).Key(keys::kUp); }},
    {"help", WriteFixedDiary, [](ScriptedConsole& c) { c.Key('x').Key(keys::kF1); }},
    {"form_empty", WriteFixedDiary, [](ScriptedConsole& c) { c.Key('x').Key('a'); }},
    {"form_filled", WriteFixedDiary,
     [](ScriptedConsole& c) {
       c.Key('x').Key('a');
       FormField(c, 4);
       c.Type("12.5").Key(keys::kEnter);
       FormField(c, 5);
       c.Type("1").Key(keys::kEnter);
       FormField(c, 6);
       c.Type("5").Key(keys::kEnter);
     }},
    {"form_miles_box", WriteFixedDiary,
     [](ScriptedConsole& c) {
       c.Key('x').Key('a');
       FormField(c, 4);
     }},
    {"form_bike_picker", WriteFixedDiary,
     [](ScriptedConsole& c) {
       c.Key('x').Key('a');
       FormField(c, 1);
     }},
    {"form_incomplete_warning", WriteFixedDiary,
     [](ScriptedConsole& c) {
       c.Key('x').Key('a');
       FormField(c, 10);
     }},
    {"form_edit", WriteFixedDiary,
     [](ScriptedConsole& c) { c.Key('x').Key('e').Key(keys::kEnter).Key(keys::kEnter); }},
    {"ride_chooser_month", WriteFixedDiary, [](ScriptedConsole& c) { c.Key('x').Key('e'); }},
    {"ride_chooser", WriteFixedDiary,
     [](ScriptedConsole& c) { c.Key('x').Key('e').Key(keys::kEnter); }},
    {"ride_chooser_for_delete", WriteFixedDiary,
     [](ScriptedConsole& c) {
       c.Key('x').Key('d').Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter);
     }},
    {"no_ride_data_box", NoDiary,
     [](ScriptedConsole& c) { c.Key('x').Key('e').Key(keys::kEnter); }},
    {"text_report_page", WriteFixedDiary,
     [](ScriptedConsole& c) { c.Key('x').Key('t').Key(keys::kEnter).Key(keys::kEnter); }},
    {"text_report_print_offer", WriteFixedDiary,
     [](ScriptedConsole& c) { c.Key('x').Key('t').Key(keys::kEnter).Key(keys::kEnter).Key(' '); }},
    {"no_printer_box", WriteFixedDiary,
     [](ScriptedConsole& c) {
       c.Key('x').Key('t').Key(keys::kEnter).Key(keys::kEnter).Key(' ').Key('p');
     }},
    {"check_printer_box", PrinterOff,
     [](ScriptedConsole& c) {
       c.Key('x').Key('t').Key(keys::kEnter).Key(keys::kEnter).Key(' ').Key('p');
     }},
    {"text_report_nothing_chosen_box", WriteFixedDiary,
     [](ScriptedConsole& c) {
       // Bianchi has no rides.
       c.Key('x').Key('t');
       Down(c, 2);
       c.Key(keys::kEnter).Key(keys::kEnter);
     }},
    {"summary_page_without_rides", WriteFixedDiary,
     [](ScriptedConsole& c) {
       // Trek's and Cannondale's screens, then Bianchi's.
       c.Key('x').Key('u').Key(keys::kEnter).Key(' ').Key(' ');
     }},
    {"summary_page", WriteFixedDiary,
     [](ScriptedConsole& c) { c.Key('x').Key('u').Key(keys::kEnter); }},
    {"warning_box", WriteFixedDiary,
     [](ScriptedConsole& c) {
       // Bianchi has no rides.
       c.Key('x').Key('g');
       Down(c, 2);
       c.Key(keys::kEnter).Key(keys::kEnter);
     }},
    {"list_editor", WriteFixedDiary, [](ScriptedConsole& c) { c.Key('x').Key('b'); }},
    {"list_editor_retype", WriteFixedDiary,
     [](ScriptedConsole& c) { c.Key('x').Key('b').Key(keys::kDown).Key(keys::kEnter); }},
    {"problem_box", ReadOnlyRideFile, [](ScriptedConsole&) {}},
    {"retry_box", UnreadableBikeList, [](ScriptedConsole& c) { c.Key('x').Key('b'); }},
    {"farewell", WriteFixedDiary, [](ScriptedConsole& c) { c.Key('x').Key('q'); }},
};

class MainScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MainScreens, AreTheirGoldensCellForCell) {
  const ScreenCase& c = GetParam();
  TestRig rig;
  c.diary(rig);
  c.keys(rig.console);
  CellScreen taken;
  rig.console
      .Then([&] {
        taken = rig.console.shown;
        throw SnapshotTaken{};
      })
      .Key(keys::kEscape);
  EXPECT_THROW(RunProgram(rig.ctx), SnapshotTaken) << "the program ended before the screen";
  EXPECT_TRUE(MatchesGoldenScreen(c.name, taken));
}

INSTANTIATE_TEST_SUITE_P(Screens, MainScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The same screens for a rider who reads kilometres and the day first: only
// the units' words and the figures change, in the same places and widths.
struct ShownScreenCase {
  const char* name;
  DisplayChoice display;
  void (*keys)(ScriptedConsole&);
};

constexpr DisplayChoice kKilometres{DistanceUnit::Kilometres, DateOrder::MonthDay};
constexpr DisplayChoice kKilometresDayFirst{DistanceUnit::Kilometres, DateOrder::DayMonth};
constexpr DisplayChoice kDayFirst{DistanceUnit::Miles, DateOrder::DayMonth};

const ShownScreenCase kShownScreens[] = {
    {"form_filled_km", kKilometres,
     [](ScriptedConsole& c) {
       c.Key('x').Key('a');
       FormField(c, 4);
       c.Type("20.1").Key(keys::kEnter);
       FormField(c, 5);
       c.Type("1").Key(keys::kEnter);
       FormField(c, 6);
       c.Type("5").Key(keys::kEnter);
     }},
    {"form_km_box", kKilometres,
     [](ScriptedConsole& c) {
       c.Key('x').Key('a');
       FormField(c, 4);
     }},
    {"form_edit_km", kKilometresDayFirst,
     [](ScriptedConsole& c) { c.Key('x').Key('e').Key(keys::kEnter).Key(keys::kEnter); }},
    {"ride_chooser_km_day_first", kKilometresDayFirst,
     [](ScriptedConsole& c) { c.Key('x').Key('e').Key(keys::kEnter); }},
    {"text_report_page_km_day_first", kKilometresDayFirst,
     [](ScriptedConsole& c) { c.Key('x').Key('t').Key(keys::kEnter).Key(keys::kEnter); }},
    {"text_report_page_day_first", kDayFirst,
     [](ScriptedConsole& c) { c.Key('x').Key('t').Key(keys::kEnter).Key(keys::kEnter); }},
    {"summary_page_km", kKilometres,
     [](ScriptedConsole& c) { c.Key('x').Key('u').Key(keys::kEnter); }},
    {"help_text_report_km", kKilometres,
     [](ScriptedConsole& c) {
       c.Key('x');
       Down(c, 3);
       c.Key(keys::kF1);
     }},
};

class ShownScreens : public ::testing::TestWithParam<ShownScreenCase> {};

TEST_P(ShownScreens, AreTheirGoldensCellForCellAndLeaveTheFilesAlone) {
  const ShownScreenCase& c = GetParam();
  TestRig rig;
  WriteFixedDiary(rig);
  const std::string rideFile = rig.ReadFile("RIDEDATA.SP");
  rig.ctx.display = c.display;
  c.keys(rig.console);
  CellScreen taken;
  rig.console
      .Then([&] {
        taken = rig.console.shown;
        throw SnapshotTaken{};
      })
      .Key(keys::kEscape);
  EXPECT_THROW(RunProgram(rig.ctx), SnapshotTaken) << "the program ended before the screen";
  EXPECT_TRUE(MatchesGoldenScreen(c.name, taken));
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rideFile);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShownScreens, ::testing::ValuesIn(kShownScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// A miles diary opened in kilometres: a ride edited and saved without a new
// distance, then in miles again, keeps every byte; a distance typed in
// kilometres is stored as the miles that show back as typed.
TEST(ShownScreens, AMilesDiaryEditedInKilometresKeepsItsBytes) {
  TestRig rig;
  WriteFixedDiary(rig);
  const std::string rideFile = rig.ReadFile("RIDEDATA.SP");
  rig.ctx.display = kKilometresDayFirst;
  // Edit the first ride of January, open its distance and leave it, save.
  rig.console.Key('x').Key('e').Key(keys::kEnter).Key(keys::kEnter);
  FormField(rig.console, 4);
  rig.console.Key(keys::kEnter);
  FormField(rig.console, 10);
  rig.console.Key('q').After(6000).Key('k');
  EXPECT_EQ(RunProgram(rig.ctx), 0);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rideFile);

  TestRig typed;
  WriteFixedDiary(typed);
  typed.ctx.display = kKilometres;
  typed.console.Key('x').Key('e').Key(keys::kEnter).Key(keys::kEnter);
  FormField(typed.console, 4);
  typed.console.Type("16.1").Key(keys::kEnter);
  FormField(typed.console, 10);
  typed.console.Key('q').After(6000).Key('k');
  EXPECT_EQ(RunProgram(typed.ctx), 0);
  const RideTable rides = DecodeRideFile(typed.ReadFile("RIDEDATA.SP"));
  ASSERT_EQ(rides.slots.size(), 4u);
  EXPECT_EQ(rides.slots[0].miles, *MilesOfKilometres(16.1L));
  EXPECT_EQ(RealText(rides.slots[0].miles.ToLongDouble() * 1.609344L, 5, 2), "16.10");
}

// The comparer itself: one changed cell, character or colour, fails and names
// its row; the same screen passes.
struct ChangedCell {
  const char* name;
  Cell cell;
  const char* section;
  const char* golden;
  const char* now;
};

const ChangedCell kChangedCells[] = {
    {"Character", {'#', 7, 0}, "characters", "07|      a", "07|      #"},
    {"Foreground", {'a', 14, 0}, "foreground", "07|7777777", "07|777777e"},
    {"Background", {'a', 7, 4}, "background", "07|0000000", "07|0000004"},
};

class SnapshotComparer : public ::testing::TestWithParam<ChangedCell> {};

TEST_P(SnapshotComparer, OneChangedCellFailsAndShowsItsRow) {
  const ChangedCell& c = GetParam();
  CellScreen golden;
  golden.Put(7, 7, 'a', 7, 0);
  CellScreen changed = golden;
  changed.PutCell(7, 7, c.cell);

  EXPECT_EQ(SnapshotDifference(ScreenSnapshot(golden), ScreenSnapshot(golden)), "");
  const std::string difference =
      SnapshotDifference(ScreenSnapshot(golden), ScreenSnapshot(changed));
  EXPECT_NE(difference.find(std::string("in ") + c.section + ":\n  golden " + c.golden),
            std::string::npos)
      << difference;
  EXPECT_NE(difference.find(std::string("  now    ") + c.now), std::string::npos) << difference;
  EXPECT_NE(difference.find("\n" + std::string(18, ' ') + "^\n"), std::string::npos) << difference;
  // Only the one row differs.
  EXPECT_EQ(difference.find("in ", 1), std::string::npos) << difference;
}

INSTANTIATE_TEST_SUITE_P(Cells, SnapshotComparer, ::testing::ValuesIn(kChangedCells),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SnapshotComparer, ShowsPcCharactersAsTheirUnicodeGlyphs) {
  CellScreen screen;
  screen.Put(1, 1, 0xB1, 15, 1);  // the medium shade
  screen.Put(2, 1, 0xC9, 15, 1);  // a double-line corner
  screen.Put(3, 1, 0x01, 15, 1);  // the smiling face
  const std::string snapshot = ScreenSnapshot(screen);
  EXPECT_NE(snapshot.find("01|\u2592\u2554\u263a "), std::string::npos) << snapshot;
  EXPECT_NE(snapshot.find("foreground\n01|fff7"), std::string::npos) << snapshot;
  EXPECT_NE(snapshot.find("background\n01|1110"), std::string::npos) << snapshot;
}

TEST(SnapshotComparer, AScreenUnlikeItsCommittedGoldenFails) {
  if (test::UpdatingGoldens()) GTEST_SKIP() << "goldens are being recorded";
  CellScreen blank;
  const ::testing::AssertionResult result = MatchesGoldenScreen("title", blank);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("screen \"title\" differs from its golden"), std::string::npos) << message;
  EXPECT_NE(message.find("golden_screens/title.txt"), std::string::npos) << message;
  EXPECT_FALSE(MatchesGoldenScreen("no_such_screen", blank));
}

TEST(SnapshotComparer, AMovedCursorFails) {
  CellScreen golden;
  CellScreen moved = golden;
  moved.cursor.col = 9;
  EXPECT_NE(SnapshotDifference(ScreenSnapshot(golden), ScreenSnapshot(moved)), "");
}

}  // namespace
}  // namespace spokepad
