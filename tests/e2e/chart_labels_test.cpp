// A chart in colour block symbols keeps its numbers readable: on a real
// terminal the scale labels stand as text at the left edge and the date
// labels read down under the plot, each the very text the chart drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "charts/graphics_fixture.h"
#include "charts/report_rides.h"
#include "e2e/support/picture_cells.h"
#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"
#include "rides/ride_file.h"

namespace spokepad::e2e {
namespace {

constexpr int kRed = 4, kYellow = 14;

// Twenty-six rides: the date labels go to every other ride.
RideTable Diary() {
  std::vector<RideRecord> rides;
  for (int i = 0; i < 26; ++i) {
    rides.push_back(
        test::ReportRide(1 + i / 3, 1 + (i * 11) % 28, 1, 1, 5 + i, 4.5 + (i * 17) % 31));
  }
  return test::ReportTable(std::move(rides));
}

struct ChartTexts {
  std::vector<std::string> scale;  // top to bottom, without their blanks
  std::vector<std::string> dates;  // left to right
};

// The labels the first chart draws for the diary, as the graphics library
// recorded them.
ChartTexts DrawnLabels(const RideTable& table) {
  test::TestRig rig;
  test::StartGraphics(rig, driver_number::kVga);
  DrawRideChart(rig.ctx, BuildRideCharts(table, RideSelection{}).at(0));
  std::vector<DrawnText> texts;
  for (const DrawnText& t : rig.ctx.graphics.frame.texts) {
    if (t.font == font_number::kBitmap) texts.push_back(t);
  }
  ChartTexts labels;
  std::sort(texts.begin(), texts.end(),
            [](const DrawnText& a, const DrawnText& b) { return a.top < b.top; });
  for (const DrawnText& t : texts) {
    if (t.direction == 0) labels.scale.push_back(t.text.substr(t.text.find_first_not_of(' ')));
  }
  std::sort(texts.begin(), texts.end(),
            [](const DrawnText& a, const DrawnText& b) { return a.left < b.left; });
  for (const DrawnText& t : texts) {
    if (t.direction == 1) labels.dates.push_back(t.text);
  }
  return labels;
}

TEST(ChartLabelsInSymbols, ScaleAndDateLabelsAreTheChartsOwnTexts) {
  const RideTable table = Diary();
  const ChartTexts expected = DrawnLabels(table);
  ASSERT_EQ(expected.scale.size(), 6u);
  ASSERT_EQ(expected.dates.size(), 13u);

  VtermTerminal::Options options = VtermTerminal::Options::OfSize(80, 25);
  options.files = {{"BICYCLES.SP", "Road\r\n"}, {"RIDEDATA.SP", EncodeRideFile(table)}};
  VtermTerminal terminal(options);
  ASSERT_EQ(ReachMainMenu(terminal), "");
  ASSERT_EQ(ShowFirstChartOfTheYear(terminal), "");

  // Scale labels: yellow text, each the first thing in its row (before any
  // of the plot), in order down the screen.
  std::vector<std::string> scale;
  int lowestScaleRow = 0;
  for (int row = 1; row <= terminal.Rows(); ++row) {
    std::string text;
    int col = 1;
    while (col <= terminal.Cols() && terminal.CellAt(col, row).ch == U' ') ++col;
    for (; col <= terminal.Cols(); ++col) {
      const ShownCell c = terminal.CellAt(col, row);
      if (c.ch == U' ' || IsBlock(c.ch) || c.fg != kYellow) break;
      text += static_cast<char>(c.ch);
    }
    if (!text.empty()) {
      scale.push_back(text);
      lowestScaleRow = row;
    }
  }
  EXPECT_EQ(scale, expected.scale) << terminal.ScreenText();

  // Date labels: red text reading down the columns below the lowest scale
  // line, left to right.
  std::vector<std::string> dates;
  for (int col = 1; col <= terminal.Cols(); ++col) {
    std::string text;
    for (int row = lowestScaleRow + 1; row <= terminal.Rows(); ++row) {
      const ShownCell c = terminal.CellAt(col, row);
      if (c.ch != U' ' && !IsBlock(c.ch) && c.fg == kRed) text += static_cast<char>(c.ch);
    }
    if (!text.empty()) dates.push_back(text);
  }
  EXPECT_EQ(dates, expected.dates) << terminal.ScreenText();
}

}  // namespace
}  // namespace spokepad::e2e
