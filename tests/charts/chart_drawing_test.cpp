// The chart's pixel rules: title block, x steps, heights, bars, date labels
// and the value scale drawn over the data.
#include "charts/chart_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "build_config.h"
#include "charts/graphics_fixture.h"
#include "platform/number_text.h"

namespace spokepad::test {
namespace {

constexpr uint8_t kRed = 4;
constexpr uint8_t kLightBlue = 9;
constexpr uint8_t kYellow = 14;
constexpr uint8_t kWhite = 15;

RideChart Chart(ChartKind kind, const std::vector<double>& values, double maximum,
                ChartHeightRule rule = ChartHeightRule::TruncatedHeight) {
  RideChart chart;
  chart.title = kind == ChartKind::Line ? "Total Miles" : "Daily Miles";
  chart.timeName = "Year";
  chart.kind = kind;
  chart.heightRule = rule;
  int k = 0;
  for (double v : values) {
    ++k;
    chart.points.push_back({Real48::FromDouble(v), int16_t(1 + k % 12), int16_t(1 + k % 28)});
  }
  chart.scaleMaximum = Real48::FromDouble(maximum);
  return chart;
}

// The plot top the title block gives, measured by drawing the block alone.
int PlotTop(TestRig& rig, std::string_view time = "Year") {
  return DrawChartTitle(rig.ctx, 4, "Total Miles", kOwnerName, time);
}

// The chart's own formulas, for the expected positions.
long double StepFor(int maxX, int n) {
  return RoundToReal48((maxX - 50.0L) / n);
}
int PointX(int k, long double s) {
  return static_cast<int>(std::trunc(50 + k * s));
}

class ChartOnVga : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGraphics(rig, driver_number::kVga);
    top = PlotTop(rig);
  }
  void Draw(const RideChart& chart, std::string_view picture) {
    DrawRideChart(rig.ctx, chart);
    KeepPicture(rig.ctx.graphics.frame, picture);
  }
  uint8_t At(int x, int y) const { return rig.ctx.graphics.frame.At(x, y); }
  // Red pixels in the band of date labels, columns x1..x2.
  int LabelInk(int x1, int x2) const {
    return CountColour(rig.ctx.graphics.frame, kRed, x1, kBottom + 2, x2, 479);
  }

  static constexpr int kBottom = 429;
  TestRig rig;
  int top = 0;
};

TEST(ChartTitle, PlotTopIsTheTitleHeightPlusTwoSecondLines) {
  struct Sizes {
    ModeCase mode;
    int title;
    int second;
  };
  for (Sizes c :
       {Sizes{kCga, 3, 1}, Sizes{kEga, 6, 3}, Sizes{kVga, 6, 3}, Sizes{kHercules, 6, 3}}) {
    TestRig rig;
    StartGraphics(rig, c.mode.driver);
    const int top = PlotTop(rig, "Jan ");
    ChooseTextStyle(rig.ctx, font_number::kSansSerif, TextDirection::kHorizontal, c.title);
    const int h = TextPixelHeight(rig.ctx, "Total Miles");
    ChooseTextStyle(rig.ctx, font_number::kSansSerif, TextDirection::kHorizontal, c.second);
    EXPECT_EQ(top, h + 2 * TextPixelHeight(rig.ctx, "Jan ")) << c.mode.name;
    EXPECT_LT(top, ScreenMaxY(rig.ctx) - 50 - 50) << c.mode.name << ": the plot keeps some height";
  }
}

TEST(ChartTitle, TitleInWhiteAndSecondLineInTheGivenColourFitTheScreen) {
  for (ModeCase mode : kAllModes) {
    for (const char* title : {"Total Miles", "Total Hours", "Average Speed", "Daily Miles"}) {
      TestRig rig;
      StartGraphics(rig, mode.driver);
      const int top = DrawChartTitle(rig.ctx, 4, title, kOwnerName, "Year");
      const Framebuffer& f = rig.ctx.graphics.frame;
      const int maxX = ScreenMaxX(rig.ctx);
      const uint8_t white = f.twoColour ? 15 : kWhite;
      const uint8_t red = f.twoColour ? 15 : kRed;
      // Nothing was cut at the sides: both outer columns stay dark.
      EXPECT_EQ(CountColour(f, 15, 0, 0, 0, top) + CountColour(f, red, 0, 0, 0, top), 0);
      EXPECT_EQ(CountColour(f, white, maxX, 0, maxX, top) + CountColour(f, red, maxX, 0, maxX, top),
                0)
          << mode.name << " " << title;
      if (!f.twoColour) {
        EXPECT_GT(CountColour(f, kWhite, 0, 0, maxX, top / 2), 0);
        EXPECT_GT(CountColour(f, kRed, 0, 0, maxX, top), 0);
        EXPECT_EQ(CountColour(f, kRed, 0, 0, maxX, 5), 0) << "the second line is below the title";
      }
      ChooseTextStyle(rig.ctx, font_number::kSansSerif, TextDirection::kHorizontal,
                      ScreenMaxY(rig.ctx) >= 300 ? 3 : 1);
      EXPECT_LE(TextPixelWidth(rig.ctx,
                               std::string("Report for ") + std::string(kOwnerName) + " for Year"),
                maxX + 1);
    }
  }
}

TEST_F(ChartOnVga, OneRideLineRunsFromThePlotCornerToTheTopRight) {
  Draw(Chart(ChartKind::Line, {20}, 20), "edge-line-1");
  // The end point is (639, T) to within a pixel (the top scale line may lie on it).
  bool end = false;
  for (int y = top - 1; y <= top + 1; ++y) end |= At(639, y) == kRed || At(638, y) == kRed;
  EXPECT_TRUE(end);
  // On its way, the line stands where the straight line from (50, B) is.
  const double exactY = kBottom - (kBottom - top) * (300.0 - 50) / (639 - 50);
  int found = -1;
  for (int y = 0; y <= kBottom; ++y) {
    if (At(300, y) == kRed) found = y;
  }
  ASSERT_GE(found, 0);
  EXPECT_NEAR(found, exactY, 1.0);
  // The one label stands centred on Trunc(50 + s / 2) = 344.
  EXPECT_GT(LabelInk(340, 347), 0);
  EXPECT_EQ(LabelInk(50, 339) + LabelInk(348, 639), 0);
}

TEST_F(ChartOnVga, OneRideBarSpansThePlotAndItsSideIsClipped) {
  Draw(Chart(ChartKind::Bar, {20}, 20), "edge-bar-1");
  const int y = kBottom - static_cast<int>(std::trunc(20.0L * ((kBottom - top) / 20.0)));
  EXPECT_LE(std::abs(y - top), 1) << "a value equal to the maximum reaches the plot top";
  // Face from x = 50 to 638, outlined in red, filled white.
  EXPECT_EQ(At(50, 300), kRed);
  EXPECT_EQ(At(638, 300), kRed);
  EXPECT_EQ(At(300, 300), kWhite);
  EXPECT_EQ(At(49, 300), 0);
  EXPECT_EQ(At(300, y), kRed);
  EXPECT_EQ(At(300, y - 10), kRed);  // the top's back edge, depth 10
  // The side runs from x = 638 towards 648 and is cut at the last column.
  EXPECT_EQ(At(639, kBottom - 1), kRed);
  EXPECT_EQ(At(639, 300), 0);
}

TEST_F(ChartOnVga, AValueOfZeroLiesOnTheBottom) {
  Draw(Chart(ChartKind::Bar, {0, 10}, 10), "edge-bar-zero");
  const long double s = StepFor(639, 2);
  const int middle = (50 + PointX(1, s)) / 2;
  // A bar of no height: only its outline on B (under the scale line) and its
  // top's back edge ten pixels up.
  EXPECT_EQ(At(middle + 10, kBottom - 10), kRed);
  EXPECT_EQ(CountColour(rig.ctx.graphics.frame, kWhite, 50, top, PointX(1, s) - 2, kBottom), 0);
}

TEST_F(ChartOnVga, HoursBarsTruncateThePositionOthersTheHeight) {
  // v * f = 3 * (B - T) / 7 is not a whole number of pixels.
  const double f = static_cast<double>(static_cast<long double>(kBottom - top) / 7);
  const long double vf = 3.0L * f;
  ASSERT_NE(vf, std::trunc(vf));
  const int byHeight = kBottom - static_cast<int>(std::trunc(vf));
  const int byPosition = static_cast<int>(std::trunc(kBottom - vf));
  ASSERT_EQ(byHeight - byPosition, 1);

  Draw(Chart(ChartKind::Bar, {3}, 7), "bar-height-rule");
  EXPECT_EQ(At(300, byHeight), kRed);
  EXPECT_EQ(At(300, byHeight - 1), 0);

  TestRig hours;
  StartGraphics(hours, driver_number::kVga);
  DrawRideChart(hours.ctx, Chart(ChartKind::Bar, {3}, 7, ChartHeightRule::TruncatedPosition));
  EXPECT_EQ(hours.ctx.graphics.frame.At(300, byPosition), kRed);
  EXPECT_EQ(hours.ctx.graphics.frame.At(300, byPosition + 1), kWhite);
}

class LabelIntervals : public ChartOnVga, public ::testing::WithParamInterface<int> {};

TEST_P(LabelIntervals, FirstRideThenEveryRideAfterEUnlabelledOnes) {
  const int n = GetParam();
  Draw(Chart(ChartKind::Line, std::vector<double>(static_cast<size_t>(n), 5.0), 10),
       "labels-" + std::to_string(n));
  const int e = n / 20;
  const long double s = StepFor(639, n);
  for (int k = 1; k <= n; ++k) {
    const int x = static_cast<int>(std::trunc(PointX(k - 1, s) + s / 2));
    const bool labelled = (k - 1) % (e + 1) == 0;
    EXPECT_EQ(LabelInk(x - 4, x + 3) > 0, labelled) << "ride " << k << " of " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(RideCounts, LabelIntervals, ::testing::Values(1, 19, 20, 39, 45),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Rides" + std::to_string(info.param);
                         });

TEST(ScaleLabels, RoundFifthsOfTheMaximumHalvesUpwards) {
  const std::vector<std::string> hundred = {"    0", "   20", "   40", "   60", "   80", "  100"};
  const std::vector<std::string> twelveAndAHalf = {"    0", "    3", "    5",
                                                   "    8", "   10", "   13"};
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(ScaleLabel(k, 100), hundred[k]);
    EXPECT_EQ(ScaleLabel(k, 12.5L), twelveAndAHalf[k]);
  }
  EXPECT_EQ(ScaleLabel(5, 1234567), "1234567");  // never cut
}

// Labels beyond a 64-bit integer (the miles of a ride file written elsewhere
// reach 1.7e38) are the value's digits, with no conversion that overflows.
TEST(ScaleLabels, BeyondSixtyFourBitsAreTheValuesDigits) {
  EXPECT_EQ(ScaleLabel(5, 1e19L), "10000000000000000000");
  EXPECT_EQ(ScaleLabel(1, 5e19L), "10000000000000000000");
  const long double largestReal48 = 0x1.fffffffffep126L;
  EXPECT_EQ(ScaleLabel(5, largestReal48), RealText(largestReal48, 5, 0));
  EXPECT_EQ(ScaleLabel(5, largestReal48).size(), 39u);
}

TEST_F(ChartOnVga, ScaleLinesLieOverTheDataWithYellowLabelsAtTheLeft) {
  Draw(Chart(ChartKind::Line, {100}, 100), "scale-over-line");
  const int step = (kBottom - top) / 5;
  for (int k = 0; k <= 5; ++k) {
    const int y = kBottom - k * step;
    EXPECT_EQ(At(50, y), kLightBlue) << k;
    EXPECT_EQ(At(639, y), kLightBlue) << k;
    EXPECT_EQ(At(49, y), 0) << k;
    EXPECT_GT(CountColour(rig.ctx.graphics.frame, kYellow, 0, y, 39, y + 7), 0) << k;
    EXPECT_EQ(CountColour(rig.ctx.graphics.frame, kYellow, 40, y, 49, y + 7), 0) << k;
    // The rising line crosses every scale line, and the scale hides it there.
    if (k > 0 && k < 5) {
      EXPECT_EQ(CountColour(rig.ctx.graphics.frame, kRed, 50, y, 639, y), 0) << k;
    }
  }
}

TEST_F(ChartOnVga, NineHundredRidesStepBelowOnePixel) {
  std::vector<double> values;
  for (int k = 1; k <= 900; ++k) values.push_back(5 + k % 7);
  Draw(Chart(ChartKind::Bar, values, 11), "bars-900");
  // The bars cover the plot's width without a gap just above the bottom.
  for (int x = 51; x < 638; ++x) {
    ASSERT_NE(At(x, kBottom - 2), 0) << x;
  }
  TestRig line;
  StartGraphics(line, driver_number::kVga);
  DrawRideChart(line.ctx, Chart(ChartKind::Line, values, 11));
  EXPECT_GT(CountColour(line.ctx.graphics.frame, kRed, 50, top, 639, kBottom), 500);
}

// Three rides on VGA, worked out by hand. B = 429 and, with this title
// block, T = 131, so B - T = 298 and the scale step is 59. The x step is
// 589 / 3 held as a Real48, a little under 196 1/3, so x(1..3) = 246, 442
// and 638 (not 639). f = 298 / 1.5 as a 64-bit value is a little under
// 198 2/3: the values 0.5, 1 and 1.5 rise Trunc(99.33) = 99, 198 and
// Trunc(297.99...) = 297 pixels, to y = 330, 231 and 132.
class ThreeRidesOnVga : public ChartOnVga {
 protected:
  static constexpr int kTop = 131;
  static constexpr int kX[4] = {50, 246, 442, 638};
  static constexpr int kY[4] = {429, 330, 231, 132};
  static constexpr int kScaleRows[6] = {429, 370, 311, 252, 193, 134};
  TestRig expected;  // only what a test draws itself, in the chart's mode

  static RideChart Rides(ChartKind kind) {
    RideChart chart = Chart(kind, {0.5, 1.0, 1.5}, 1.5);
    const int16_t dates[3][2] = {{3, 15}, {12, 31}, {7, 4}};
    for (size_t i = 0; i < 3; ++i) {
      chart.points[i].month = dates[i][0];
      chart.points[i].day = dates[i][1];
    }
    return chart;
  }
  static bool OnScaleRow(int y) {
    return std::find(std::begin(kScaleRows), std::end(kScaleRows), y) != std::end(kScaleRows);
  }
  void SetUp() override {
    ChartOnVga::SetUp();
    StartGraphics(expected, driver_number::kVga);
  }
  // The pixels of colour c inside the rectangle, in `a` and in `b`, agree.
  static void ExpectSameInk(const Framebuffer& a, const Framebuffer& b, uint8_t c, int x1, int y1,
                            int x2, int y2, bool skipScaleRows = false) {
    for (int y = y1; y <= y2; ++y) {
      if (skipScaleRows && OnScaleRow(y)) continue;
      for (int x = x1; x <= x2; ++x) {
        ASSERT_EQ(a.At(x, y) == c, b.At(x, y) == c) << "pixel " << x << "," << y;
      }
    }
  }
};

TEST_F(ThreeRidesOnVga, TheLineRunsThroughTheWorkedOutPoints) {
  ASSERT_EQ(top, kTop) << "the numbers of this test are worked out for this plot top";
  Draw(Rides(ChartKind::Line), "exact-line-3");
  SetDrawColour(expected.ctx, kRed);
  for (int k = 1; k <= 3; ++k) DrawLine(expected.ctx, {kX[k - 1], kY[k - 1]}, {kX[k], kY[k]});
  // The plot, apart from the scale lines drawn over it.
  ExpectSameInk(rig.ctx.graphics.frame, expected.ctx.graphics.frame, kRed, 50, kTop, 639, kBottom,
                true);
  EXPECT_EQ(At(638, 132), kRed);
  EXPECT_EQ(At(639, 132), 0) << "the Real48 step ends the line one pixel short of the edge";
  EXPECT_EQ(At(638, 131), 0) << "a value equal to the maximum stops a pixel under T here";
}

TEST_F(ThreeRidesOnVga, BarsStandBetweenTruncatedCorners) {
  ASSERT_EQ(top, kTop);
  Draw(Rides(ChartKind::Bar), "exact-bars-3");
  // Bar k runs from Trunc(x(k) - s) to x(k) - 1: 49..245, 245..441, 441..637.
  struct Row {
    int y;
    std::vector<std::pair<int, uint8_t>> pixels;
  };
  const Row rows[] = {
      // All three bars: the first starts a pixel left of the plot.
      {400,
       {{48, 0},
        {49, kRed},
        {50, kWhite},
        {244, kWhite},
        {245, kRed},
        {246, kWhite},
        {441, kRed},
        {442, kWhite},
        {637, kRed},
        {638, 0},
        {639, 0}}},
      // Above the first bar and its top: the second bar's left edge shows.
      {300, {{49, 0}, {244, 0}, {245, kRed}, {246, kWhite}, {441, kRed}, {637, kRed}}},
      // Above the second: the third bar's left edge.
      {200, {{245, 0}, {440, 0}, {441, kRed}, {442, kWhite}, {636, kWhite}, {637, kRed}}},
      // The tops: face edge at y(k), the back of the top ten pixels higher.
      {330, {{100, kRed}}},
      {320, {{100, kRed}, {59, kRed}, {58, 0}}},
      {132, {{500, kRed}}},
      {122, {{500, kRed}, {451, kRed}, {450, 0}, {639, kRed}}},
  };
  for (const Row& row : rows) {
    for (auto [x, colour] : row.pixels) EXPECT_EQ(At(x, row.y), colour) << x << "," << row.y;
  }
  // The last bar's side runs up and right from (637, 429) and is cut at the edge.
  EXPECT_EQ(At(638, 428), kRed);
  EXPECT_EQ(At(639, 427), kRed);
}

TEST_F(ThreeRidesOnVga, DateLabelsStandAtTheHalfStepsReadingUpFromTheBottom) {
  Draw(Rides(ChartKind::Line), "exact-labels-3");
  // At Trunc(x(k - 1) + s / 2) = 148, 344 and 540 (not 147: x(1) - s / 2
  // would be), each ending at y = 479 - its width.
  SetDrawColour(expected.ctx, kRed);
  ChooseTextStyle(expected.ctx, 0, TextDirection::kVertical, 1);
  DrawTextAt(expected.ctx, {148, 479 - 32}, "3/15");
  DrawTextAt(expected.ctx, {344, 479 - 40}, "12/31");
  DrawTextAt(expected.ctx, {540, 479 - 24}, "7/4");
  ExpectSameInk(rig.ctx.graphics.frame, expected.ctx.graphics.frame, kRed, 0, kBottom + 1, 639,
                479);
}

TEST_F(ThreeRidesOnVga, OneRideIsLabelledAtHalfItsStepTruncated) {
  RideChart chart = Rides(ChartKind::Bar);
  chart.points.resize(1);
  Draw(chart, "exact-label-1");
  // 50 + 589 / 2 = 344.5: the label stands at 344, not 345.
  SetDrawColour(expected.ctx, kRed);
  ChooseTextStyle(expected.ctx, 0, TextDirection::kVertical, 1);
  DrawTextAt(expected.ctx, {344, 479 - 32}, "3/15");
  ExpectSameInk(rig.ctx.graphics.frame, expected.ctx.graphics.frame, kRed, 0, kBottom + 1, 639,
                479);
}

TEST_F(ThreeRidesOnVga, ScaleLabelsHaveTheirTopLeftOnTheirLines) {
  Draw(Rides(ChartKind::Line), "exact-scale-3");
  // Fifths of 1.5 rounded halves up: 0, 0 (0.3), 1 (0.6), 1, 1, 2 (1.5).
  SetDrawColour(expected.ctx, kYellow);
  const char* labels[6] = {"    0", "    0", "    1", "    1", "    1", "    2"};
  for (int k = 0; k <= 5; ++k) DrawTextAt(expected.ctx, {0, kScaleRows[k]}, labels[k]);
  ExpectSameInk(rig.ctx.graphics.frame, expected.ctx.graphics.frame, kYellow, 0, 0, 639, 479);
  for (int y : kScaleRows) {
    EXPECT_EQ(CountColour(rig.ctx.graphics.frame, kLightBlue, 50, y, 639, y), 590) << y;
    EXPECT_EQ(At(49, y), 0) << y;
  }
}

TEST_F(ThreeRidesOnVga, TitleCentredAtTheTopAndTheSecondLineOneRunOfText) {
  Draw(Rides(ChartKind::Line), "exact-title-3");
  SetDrawColour(expected.ctx, kWhite);
  ChooseTextStyle(expected.ctx, font_number::kSansSerif, TextDirection::kHorizontal, 6);
  const int w = TextPixelWidth(expected.ctx, "Total Miles");
  const int h = TextPixelHeight(expected.ctx, "Total Miles");
  DrawTextAt(expected.ctx, {(639 - w) / 2, 0}, "Total Miles");
  SetDrawColour(expected.ctx, kRed);
  ChooseTextStyle(expected.ctx, font_number::kSansSerif, TextDirection::kHorizontal, 3);
  DrawTextAt(expected.ctx, {0, h}, "Report for " + std::string(kOwnerName) + " for Year");
  ExpectSameInk(rig.ctx.graphics.frame, expected.ctx.graphics.frame, kWhite, 0, 0, 639, top - 1);
  ExpectSameInk(rig.ctx.graphics.frame, expected.ctx.graphics.frame, kRed, 0, 0, 639, top - 1);
}

TEST(ChartDrawing, AZeroMaximumFromAForeignFileDrawsWithoutFailing) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  RideChart chart = Chart(ChartKind::Bar, {0, 3}, 1);
  chart.scaleMaximum = Real48{};
  DrawRideChart(rig.ctx, chart);
  const Framebuffer& f = rig.ctx.graphics.frame;
  // The scale reads 0 on all six lines, and every text stands whole.
  std::vector<std::string> scale;
  for (const DrawnText& t : f.texts) {
    if (t.colour == kYellow) scale.push_back(t.text);
  }
  EXPECT_EQ(scale, std::vector<std::string>(6, "    0"));
  EXPECT_TRUE(EveryTextWholeOnTheFrame(f));
}

// A bar chart of many rides, drawn bar by bar with the chart's own formulas:
// the picture the chart must give, pixel for pixel, however it draws its
// bars.
void DrawBarsOneByOne(TestRig& rig, const RideChart& chart) {
  const int top = DrawChartTitle(rig.ctx, 4, chart.title, kOwnerName, chart.timeName);
  const int maxX = ScreenMaxX(rig.ctx);
  const int bottom = ScreenMaxY(rig.ctx) - 50;
  const int n = static_cast<int>(chart.points.size());
  const long double maximum = chart.scaleMaximum.ToLongDouble();
  const long double step = StepFor(maxX, n);
  const double factor = static_cast<double>((bottom - top) / maximum);
  const int labelInterval = n / 20;
  int labelCount = 0;
  int previousX = 50;
  for (int k = 1; k <= n; ++k) {
    const ChartPoint& point = chart.points[static_cast<size_t>(k - 1)];
    ++labelCount;
    if (k == 1 || labelCount > labelInterval) {
      DrawDateLabel(rig.ctx, labelCount, point.month, point.day,
                    static_cast<int>(std::trunc(previousX + step / 2)));
    }
    const int x = PointX(k, step);
    const long double scaled = point.value.ToLongDouble() * static_cast<long double>(factor);
    const int y = chart.heightRule == ChartHeightRule::TruncatedPosition
                      ? static_cast<int>(std::trunc(bottom - scaled))
                      : bottom - static_cast<int>(std::trunc(scaled));
    DrawDepthBar(rig.ctx, {static_cast<int>(std::trunc(x - step)), bottom}, {x - 1, y}, 10,
                 BarTop::kWith);
    previousX = x;
  }
  DrawValueScale(rig.ctx, maxX, 50, bottom, top, maximum);
}

struct ManyBarsCase {
  const char* name;
  test::ModeCase mode;
  int rides;
  ChartHeightRule rule;
  int valuesPerUnit = 10;  // miles to a tenth; more make a column's heights lie closer
};

void PrintTo(const ManyBarsCase& c, std::ostream* out) {
  *out << c.name;
}

class ManyBars : public ::testing::TestWithParam<ManyBarsCase> {};

// Thousands of rides to a column, of a few heights each and of none, the
// tallest at the scale's top: the columns of one-pixel bars.
TEST_P(ManyBars, GiveThePictureOfTheirBarsDrawnOneByOne) {
  const ManyBarsCase& c = GetParam();
  std::mt19937 random(31);
  std::vector<double> values;
  for (int k = 0; k < c.rides; ++k)
    if (c.valuesPerUnit == 10) {
      values.push_back(k % 97 == 0 ? 0.0 : static_cast<double>(random() % 250) / 10.0);
    } else {
      // Every column's heights close together in a band of its own, the
      // bands of neighbouring columns far apart: the upper side edges of one
      // column lie over the next columns, where no other bar's pixels are.
      const int column = PointX(k + 1, StepFor(639, c.rides)) - 1;
      const double band = column % 2 == 0 ? 10.0 : 16.0;
      values.push_back(band +
                       2.0 * static_cast<double>(random() % c.valuesPerUnit) / c.valuesPerUnit);
    }
  values[static_cast<size_t>(c.rides / 2)] = 25.0;
  const RideChart chart = Chart(ChartKind::Bar, values, 25.0, c.rule);
  TestRig drawn;
  StartGraphics(drawn, c.mode.driver);
  DrawRideChart(drawn.ctx, chart);
  TestRig expected;
  StartGraphics(expected, c.mode.driver);
  DrawBarsOneByOne(expected, chart);
  ASSERT_EQ(drawn.ctx.graphics.frame.pixels.size(), expected.ctx.graphics.frame.pixels.size());
  EXPECT_TRUE(drawn.ctx.graphics.frame.pixels == expected.ctx.graphics.frame.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, ManyBars,
    ::testing::Values(
        ManyBarsCase{"VgaThreeRides", test::kVga, 3, ChartHeightRule::TruncatedHeight},
        ManyBarsCase{"VgaJustBelowOnePixel", test::kVga, 700, ChartHeightRule::TruncatedHeight},
        ManyBarsCase{"VgaManyRides", test::kVga, 30000, ChartHeightRule::TruncatedHeight},
        ManyBarsCase{"VgaManyHours", test::kVga, 30000, ChartHeightRule::TruncatedPosition},
        ManyBarsCase{"CgaManyRides", test::kCga, 30000, ChartHeightRule::TruncatedHeight},
        ManyBarsCase{"VgaCloseHeights", test::kVga, 150000, ChartHeightRule::TruncatedHeight, 1000},
        ManyBarsCase{"EgaCloseHours", test::kEga, 150000, ChartHeightRule::TruncatedPosition,
                     1000}),
    [](const ::testing::TestParamInfo<ManyBarsCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace spokepad::test

namespace spokepad::test {
namespace {

// Pixels of a frame's rectangle, for comparing two drawings part by part.
std::vector<uint8_t> Pixels(const Framebuffer& f, int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels.push_back(f.At(x, y));
  return pixels;
}

struct ShownChart {
  Framebuffer frame;
  int top = 0;
};

ShownChart DrawShown(const RideChart& chart, DisplayChoice shown) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  rig.ctx.display = shown;
  ShownChart drawn;
  drawn.top = PlotTop(rig);
  DrawRideChart(rig.ctx, chart);
  drawn.frame = rig.ctx.graphics.frame;
  return drawn;
}

TEST(ShownCharts, KilometresChangeTheTitleAndTheLabelsButNotThePlot) {
  RideChart chart = Chart(ChartKind::Line, {20, 50, 80}, 100);
  chart.inMiles = true;
  const ShownChart miles = DrawShown(chart, {});
  const ShownChart km = DrawShown(chart, {DistanceUnit::Kilometres, DateOrder::MonthDay});
  // The title block is the one "Total Km" gives.
  TestRig titled;
  StartGraphics(titled, driver_number::kVga);
  DrawChartTitle(titled.ctx, kRed, "Total Km", kOwnerName, "Year");
  EXPECT_EQ(Pixels(km.frame, 0, 0, 639, km.top - 1),
            Pixels(titled.ctx.graphics.frame, 0, 0, 639, km.top - 1));
  EXPECT_NE(Pixels(km.frame, 0, 0, 639, km.top - 1), Pixels(miles.frame, 0, 0, 639, km.top - 1));
  // The plot and the date labels are the miles' pixel for pixel; the labels
  // of the scale at the left are not (161 for 100 miles).
  EXPECT_EQ(Pixels(km.frame, 50, km.top, 639, 479), Pixels(miles.frame, 50, km.top, 639, 479));
  EXPECT_NE(Pixels(km.frame, 0, km.top, 49, 429), Pixels(miles.frame, 0, km.top, 49, 429));
  EXPECT_EQ(ScaleLabel(5, 100 * 1.609344L), "  161");

  // Hours are hours in either unit.
  RideChart hours = chart;
  hours.title = "Total Hours";
  hours.inMiles = false;
  EXPECT_EQ(DrawShown(hours, {DistanceUnit::Kilometres, DateOrder::MonthDay}).frame.pixels,
            DrawShown(hours, {}).frame.pixels);
}

TEST(ShownCharts, TitlesInKilometres) {
  const std::pair<const char*, const char*> kTitles[] = {{"Total Miles", "Total Km"},
                                                         {"Total Hours", "Total Hours"},
                                                         {"Average Speed", "Average Speed"},
                                                         {"Daily Miles", "Daily Km"}};
  for (const auto& [miles, km] : kTitles) {
    RideChart chart;
    chart.title = miles;
    chart.inMiles = std::string_view(miles) != "Total Hours";
    EXPECT_EQ(ShownChartTitle(chart, DistanceUnit::Kilometres), km);
    EXPECT_EQ(ShownChartTitle(chart, DistanceUnit::Miles), miles);
  }
}

TEST(ShownCharts, DayFirstLabelsReadDayThenMonth) {
  // 15 March day first is drawn as a month-first 15/3 would be.
  RideChart dayFirst = Chart(ChartKind::Line, {5}, 10);
  dayFirst.points[0].month = 3;
  dayFirst.points[0].day = 15;
  RideChart swapped = dayFirst;
  swapped.points[0].month = 15;
  swapped.points[0].day = 3;
  const ShownChart dm = DrawShown(dayFirst, {DistanceUnit::Miles, DateOrder::DayMonth});
  EXPECT_EQ(dm.frame.pixels, DrawShown(swapped, {}).frame.pixels);
  EXPECT_NE(dm.frame.pixels, DrawShown(dayFirst, {}).frame.pixels);
}

}  // namespace
}  // namespace spokepad::test
