// Ride files written elsewhere may hold any value in any field: every screen
// that shows rides takes them without a run-time error, and a line too wide
// for the screen is cut at its right edge, never at its left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/graphics_startup.h"
#include "app/menu_dispatch.h"
#include "platform/runtime_error.h"
#include "reports/printer_setup_file.h"
#include "reports/text_report_lines.h"
#include "rides/ride_chooser.h"
#include "rides/ride_file.h"
#include "support/ride_maker.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::TestRig;

// The largest value a Real48 holds, about 1.7e38, and its negative.
Real48 LargestReal48(bool negative) {
  Real48 r;
  r.bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<uint8_t>(negative ? 0xFF : 0x7F)};
  return r;
}

RideRecord Ride(Real48 miles, int hours, int minutes, int month = 1, int day = 1, int bike = 1) {
  RideRecord r = test::MakeRide(
      {.month = month, .day = day, .bike = bike, .hours = hours, .minutes = minutes});
  r.miles = miles;  // the stored bytes as they are, beyond what a number gives
  return r;
}

struct ForeignDiary {
  const char* name;
  std::vector<RideRecord> rides;
};

std::vector<ForeignDiary> ForeignDiaries() {
  const Real48 huge = LargestReal48(false);
  const Real48 hugeNegative = LargestReal48(true);
  Real48 tiny;
  tiny.bytes = {1, 0, 0, 0, 0, 0};  // 2^-128
  return {
      {"HugeMilesInAMinute", {Ride(huge, 0, 1)}},
      {"HugeMilesAddUpBeyondTheFormat", {Ride(huge, 0, 1), Ride(huge, 0, 1), Ride(huge, 5, 0)}},
      {"HugeNegativeMiles", {Ride(hugeNegative, 1, 0), Ride(huge, 1, 0)}},
      {"NoMilesNoTime", {Ride(Real48{}, 0, 0)}},
      {"AnHourLessSixtyMinutes", {Ride(Real48::FromDouble(12), 1, -60)}},
      {"LargestTimes", {Ride(huge, 32767, 32767), Ride(tiny, -32768, -32768)}},
      {"NegativeTimeAndTinyMiles", {Ride(tiny, 0, 1), Ride(huge, -1, 0)}},
      {"FieldsAtTheirLimits",
       {Ride(huge, 1, 0, 1, 32767, 32767), Ride(huge, 1, 0, 1, -32768, -32768),
        Ride(huge, 1, 0, 13, 40, 0), Ride(huge, 1, 0, -1, 0, 2)}},
  };
}

class ForeignDiaryTest : public ::testing::TestWithParam<ForeignDiary> {
 protected:
  void SetUp() override {
    rig.WriteFile("RIDEDATA.SP", [&] {
      RideTable table;
      table.slots = GetParam().rides;
      return EncodeRideFile(table);
    }());
    rig.WriteFile("BICYCLES.SP", "Road\r\n");
    rig.WriteFile("PRINTER.SP", "\x1b@\r\n");
    LoadPrinterSetup(rig.ctx);
    ASSERT_TRUE(InstallGraphicsImages(rig.ctx));
    ASSERT_TRUE(CheckGraphics(rig.ctx));
  }

  // Runs a main menu entry on the scripted keys, until they run out.
  void Run(int entry) {
    try {
      CarryOutMenuEntry(rig.ctx, entry);
    } catch (const test::ScriptExhausted&) {
      // The screen wanted more keys than the walk gives; what it showed counts.
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << "menu entry " << entry << ": " << e.what();
    }
  }

  TestRig rig;
};

TEST_P(ForeignDiaryTest, EditingARideShowsItsValues) {
  // January, the first ride, then the miles field left as it is, and the form.
  rig.console.Key(keys::kEnter).Key(keys::kEnter);
  rig.console.Keys({keys::kDown, keys::kDown, keys::kDown, keys::kEnter, keys::kEscape});
  rig.console.Key(keys::kEscape);
  Run(2);
  EXPECT_TRUE(rig.console.ScriptDone());
  // The form came up on the ride, its miles box too.
  const std::vector<CellScreen>& screens = rig.console.screensAtEvents;
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_NE(screens[2].RowText(2).find("Edit Existing Ride"), std::string::npos)
      << test::ScreenDump(screens[2]);
  EXPECT_NE(screens[6].RowText(13).find("Enter the miles ridden"), std::string::npos)
      << test::ScreenDump(screens[6]);
}

TEST_P(ForeignDiaryTest, DeletingChoosesAmongThem) {
  rig.console.Key(keys::kEnter).Key(keys::kEscape);
  Run(3);
  EXPECT_TRUE(rig.console.ScriptDone());
  // January's first ride heads the chooser's list, in its own words.
  const CellScreen& chooser = rig.console.screensAtEvents.at(1);
  EXPECT_NE(chooser.RowText(9).find(RideLineText(GetParam().rides.front())), std::string::npos)
      << test::ScreenDump(chooser);
}

TEST_P(ForeignDiaryTest, TheTextReportListsAndPrintsThem) {
  // All Bikes, the year, then every page and the printout.
  rig.console.Keys({keys::kDown, keys::kEnter, keys::kEnd, keys::kEnter});
  rig.console.Key(' ').Key('p');
  Run(4);
  EXPECT_FALSE(rig.printer.jobs.empty());
  // The first ride's line stands whole on row 7, or, when it is wider than
  // the screen, from column 1 and cut at column 80.
  RunningTotals totals;
  totals.Add(GetParam().rides.front());
  const std::string line = ScreenLine(GetParam().rides.front(), totals);
  bool listed = false;
  for (const CellScreen& s : rig.console.screensAtEvents) {
    if (s.RowText(2).find("Report for Entire Year") == std::string::npos) continue;
    listed = true;
    if (line.size() >= 80)
      EXPECT_EQ(s.RowText(7), line.substr(0, 80));
    else
      EXPECT_NE(s.RowText(7).find(line), std::string::npos) << s.RowText(7);
  }
  EXPECT_TRUE(listed);
}

// The lines of a printed job.
std::vector<std::string> PrintedLines(const std::string& job) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t end; (end = job.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(job.substr(from, end - from));
  return lines;
}

TEST_P(ForeignDiaryTest, TheSummaryShowsAndPrintsThem) {
  // The year, then P on each bike's screen: Road's, then All Bikes'.
  rig.console.Keys({keys::kEnd, keys::kEnter, 'P', 'P'});
  Run(10);
  EXPECT_TRUE(rig.console.ScriptDone());
  const std::vector<CellScreen>& screens = rig.console.screensAtEvents;
  ASSERT_EQ(screens.size(), 4u);
  // The run's printouts come as one job, one block a bike in screen order.
  ASSERT_LE(rig.printer.jobs.size(), 1u);
  const std::vector<std::string> printed =
      rig.printer.jobs.empty() ? std::vector<std::string>{} : PrintedLines(rig.printer.jobs[0]);
  auto from = printed.begin();
  const std::pair<size_t, std::string> bikeScreens[] = {{2, "Road"}, {3, "All Bikes"}};
  for (const auto& [at, bike] : bikeScreens) {
    SCOPED_TRACE(bike);
    const CellScreen& s = screens[at];
    // A bike no ride names has its screen without figures, and no printout.
    if (s.RowText(10).find("No Rides found for " + bike) != std::string::npos) {
      EXPECT_NE(bike, "All Bikes") << "every ride counts under All Bikes";
      continue;
    }
    EXPECT_NE(s.RowText(7).find("Totals for " + bike), std::string::npos) << test::ScreenDump(s);
    const auto heading = std::find(from, printed.end(), "Totals for " + bike);
    ASSERT_GE(printed.end() - heading, 5) << "no printout for " << bike;
    from = heading + 5;
    // The four figures on paper stand on rows 10, 12, 14 and 16, whole, or,
    // when wider than the screen, from column 1 and cut at column 80.
    for (int i = 0; i < 4; ++i) {
      const std::string& line = heading[1 + i];
      const std::string row = s.RowText(10 + 2 * i);
      if (line.size() >= 80)
        EXPECT_EQ(row, line.substr(0, 80));
      else
        EXPECT_NE(row.find(line), std::string::npos) << row << "\n" << line;
    }
    if (bike == "All Bikes") {
      // Every ride of the diary is counted for the year.
      const std::string count = std::to_string(GetParam().rides.size());
      const std::string& rides = heading[4];
      EXPECT_EQ(rides.rfind("Total Rides Made during Year"), 0u) << rides;
      EXPECT_EQ(rides.substr(rides.size() - count.size()), count) << rides;
    }
  }
  EXPECT_EQ(printed.end() - from, 2) << "nothing after the last block but its two spaces";
}

TEST_P(ForeignDiaryTest, TheGraphicReportDrawsAllSixCharts) {
  rig.console.Keys({keys::kDown, keys::kEnter, keys::kEnd, keys::kEnter});
  int shownBefore = rig.display.shown;
  Run(5);
  EXPECT_GE(rig.display.shown - shownBefore, 6);
  EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
}

INSTANTIATE_TEST_SUITE_P(Diaries, ForeignDiaryTest, ::testing::ValuesIn(ForeignDiaries()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spokepad
