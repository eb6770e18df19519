// The graphic report in a real terminal: a bike and a time are chosen, the
// six charts follow one another a key at a time, and the main menu returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/report_rides.h"
#include "e2e/support/picture_cells.h"
#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {
namespace {

std::string RecordBytes(int month, int day, int bike, int hours, int minutes, double miles) {
  auto bytes = test::ReportRide(month, day, bike, hours, minutes, miles).ToBytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

VtermTerminal::Options DiaryOptions() {
  VtermTerminal::Options options;
  options.files = {
      {"BICYCLES.SP", "Road\r\nMountain\r\n"},
      {"RIDEDATA.SP", RecordBytes(5, 2, 1, 1, 10, 18.5) + RecordBytes(5, 4, 2, 0, 50, 11.2) +
                          RecordBytes(5, 9, 1, 2, 5, 33.0) + RecordBytes(6, 1, 1, 0, 40, 9.9)}};
  return options;
}

TEST(GraphicReportInATerminal, SixChartsAKeyEachThenTheMainMenu) {
  VtermTerminal terminal(DiaryOptions());
  ASSERT_EQ(ReachMainMenu(terminal), "");

  terminal.SendKeys("g");
  ASSERT_TRUE(terminal.WaitForTextOnRow(5, "Choose BIKE ridden"));
  ASSERT_TRUE(terminal.WaitForText("All Bikes"));
  terminal.SendKeys(xterm::kEnter);  // Road
  ASSERT_TRUE(terminal.WaitForTextOnRow(5, "Choose time for report"));
  terminal.SendKeys("y");  // the hot letter of "Year"
  terminal.SendKeys(xterm::kEnter);

  std::vector<std::string> charts;
  for (int chart = 1; chart <= 6; ++chart) {
    const std::string before = charts.empty() ? terminal.ScreenText() : charts.back();
    ASSERT_TRUE(terminal.WaitFor("chart " + std::to_string(chart) + " drawn whole", [&] {
      return PictureShownWhole(terminal) && terminal.ScreenText() != before;
    }));
    charts.push_back(terminal.ScreenText());
    ASSERT_TRUE(terminal.Running());
    EXPECT_EQ(charts.back().find("Add Ride Data"), std::string::npos) << "chart " << chart;
    // Escape too only moves on to the next chart.
    terminal.SendKeys(chart == 1 ? xterm::kEscape : " ");
  }

  ASSERT_TRUE(terminal.WaitFor(
      "the main menu after the charts", [&] { return MainMenuShown(terminal); }, 5000));
  EXPECT_EQ(terminal.RowText(8, 29, 43), "  Add Ride Data");
  // Charts 2 and 5 share their title but not their picture.
  EXPECT_NE(charts[1], charts[4]);
  ASSERT_EQ(QuitFromMainMenu(terminal), "");
  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 0);
}

TEST(GraphicReportInATerminal, NothingSelectedStaysInTextModeAndReturns) {
  VtermTerminal terminal(DiaryOptions());
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys("g");
  ASSERT_TRUE(terminal.WaitForText("All Bikes"));
  terminal.SendKeys(xterm::kDown);  // Mountain: no ride in June
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Choose time for report"));
  terminal.SendKeys("j");  // Jan
  terminal.SendKeys("j");  // Jun
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("for this model Bike"));
  // The box's lines may reach the terminal in more than one piece.
  EXPECT_TRUE(terminal.WaitForText("Please Try Again"));
  terminal.SendKeys(" ");
  ASSERT_TRUE(terminal.WaitForText("Add Ride Data"));
}

}  // namespace
}  // namespace spokepad::e2e
