// Charts of a year from one ride to hundreds in every mode: every label
// stays whole on the screen. The pictures are kept for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/chart_drawing.h"
#include "charts/graphics_fixture.h"

namespace spokepad::test {
namespace {

RideChart MakeChart(std::string title, ChartKind kind, int n, double (*value)(int), double max) {
  RideChart chart;
  chart.title = std::move(title);
  chart.timeName = "Year";
  chart.kind = kind;
  for (int k = 1; k <= n; ++k) {
    chart.points.push_back(
        {Real48::FromDouble(value(k)), int16_t(1 + (k * 12) / (n + 1)), int16_t(1 + (k * 7) % 28)});
  }
  chart.scaleMaximum = Real48::FromDouble(max);
  return chart;
}

double RunningMiles(int k) {
  return 12.5 * k + 3 * std::sin(k);
}
double DailyMiles(int k) {
  return 8 + 6 * std::fabs(std::sin(k * 0.7));
}

class ChartPictures : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ChartPictures, LineAndBarChartsOfAYear) {
  const ModeCase mode = GetParam();
  for (int n : {1, 12, 45, 900}) {
    for (ChartKind kind : {ChartKind::Line, ChartKind::Bar}) {
      TestRig rig;
      StartGraphics(rig, mode.driver);
      RideChart chart = kind == ChartKind::Line
                            ? MakeChart("Total Miles", kind, n, RunningMiles, RunningMiles(n))
                            : MakeChart("Average Speed", kind, n, DailyMiles, 14);
      DrawRideChart(rig.ctx, chart);
      const Framebuffer& frame = rig.ctx.graphics.frame;
      ASSERT_EQ(frame.width, mode.width);
      EXPECT_TRUE(EveryTextWholeOnTheFrame(frame)) << n << " rides, " << chart.title;
      // The title, the report line's four pieces, six scale labels and a
      // date label at least.
      EXPECT_GE(frame.texts.size(), 12u) << n << " rides, " << chart.title;
      KeepPicture(rig.ctx.graphics.frame, std::string("chart-") + mode.name + "-" +
                                              (kind == ChartKind::Line ? "line" : "bar") + "-" +
                                              std::to_string(n));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, ChartPictures, ::testing::ValuesIn(kAllModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spokepad::test
