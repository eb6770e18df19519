// A chart scaled down for a small window keeps its scale and date labels as
// the font drew them: every label placed anew, inside its box only its glyph
// pixels and the background, nothing smeared around it.
#include "terminal/crisp_texts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "charts/graphics_fixture.h"
#include "charts/report_rides.h"
#include "terminal/pixel_picture.h"

namespace spokepad::test {
namespace {

// Draws one bar chart on a rig of its own. The frame is returned by value, so it outlives the rig.
Framebuffer ChartFrame(int rides) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  RideChart chart;
  chart.title = "Daily Miles";
  chart.timeName = "Year";
  chart.kind = ChartKind::Bar;
  for (int k = 1; k <= rides; ++k) {
    // The value stays within 3 to 202, under the scale maximum of 208 set below: k = 1 gives 40, k
    // = 12 gives 47. The other two numbers stay within 1 to 12 and 1 to 28, so together they are a
    // date in any month.
    chart.points.push_back(
        {Real48::FromDouble(3 + (k * 37) % 200), int16_t(1 + k % 12), int16_t(1 + k % 28)});
  }
  chart.scaleMaximum = Real48::FromDouble(208);
  DrawRideChart(rig.ctx, chart);
  return rig.ctx.graphics.frame;
}

// Counts the texts of font 0, the ones the scaling is expected to place anew; each comparison adds
// 0 or 1.
int BitmapTexts(const Framebuffer& f) {
  int n = 0;
  for (const DrawnText& t : f.texts) n += t.font == 0;
  return n;
}

// The name becomes part of the test's name, so it holds letters and digits only. Width and height
// are the size of the scaled picture in pixels.
struct SizeCase {
  const char* name;
  int rides;
  int width;
  int height;
};

class CrispLabels : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CrispLabels, EveryLabelIsItsGlyphsOverItsBackground) {
  const SizeCase& c = GetParam();
  const Framebuffer frame = ChartFrame(c.rides);
  // Without this a chart with no labels would pass, as the loop below would have nothing to check.
  ASSERT_GT(BitmapTexts(frame), 6) << "six scale labels and some date labels";
  std::vector<PlacedText> placed;
  const std::vector<uint8_t> picture = ScaleDownWithCrispTexts(frame, c.width, c.height, &placed);
  EXPECT_EQ(static_cast<int>(placed.size()), BitmapTexts(frame)) << "none left out";
  // For a 640x480 frame shown in 544x408 both factors are 0.85.
  const double sx = double(c.width) / frame.width;
  const double sy = double(c.height) / frame.height;
  for (const PlacedText& p : placed) {
    const DrawnText& t = frame.texts[p.index];
    // At magnification 1 a box keeps the size it has in the frame, which lets the loops below
    // compare pixel with pixel.
    ASSERT_EQ(p.magnification, 1);
    // The box as the library drew it, pixel for pixel: glyphs over black.
    ASSERT_EQ(p.right - p.left, t.right - t.left) << t.text;
    // Right and bottom are the last column and row inside the box, hence the loops with <= and the
    // + 1 wherever a width or height is needed.
    ASSERT_EQ(p.bottom - p.top, t.bottom - t.top) << t.text;
    EXPECT_EQ(p.background, 0) << t.text;
    for (int y = 0; y <= p.bottom - p.top; ++y) {
      for (int x = 0; x <= p.right - p.left; ++x) {
        const int fx = int(t.left) + x;
        const int fy = int(t.top) + y;
        // A label's box may reach over the edge of the frame. There is no pixel to read there, so
        // background 0 is expected instead.
        const uint8_t want = frame.Contains(fx, fy) ? frame.At(fx, fy) : 0;
        // The picture is one byte for each pixel, row after row, c.width bytes to a row.
        ASSERT_EQ(picture[size_t(p.top + y) * c.width + p.left + x], want)
            << t.text << " at " << x << "," << y;
      }
    }
    // Where the scaled box would be, kept inside the picture.
    const double cx = static_cast<double>(t.left + t.right + 1) / 2.0 * sx;
    // The + 1 comes from the inclusive edges: a box from 100 to 115 has its middle at 108, which a
    // factor of 0.85 takes to 91.8.
    const double cy = static_cast<double>(t.top + t.bottom + 1) / 2.0 * sy;
    const double half = (p.right - p.left + 1) / 2.0;
    const double halfUp = (p.bottom - p.top + 1) / 2.0;
    // A middle closer to the edge than half the box is pushed inwards until the box fits. The
    // tolerance of one pixel leaves room for rounding to whole pixels. std::clamp needs its lower
    // bound not above the upper, so the picture must be at least as wide and high as the label.
    EXPECT_NEAR(p.left + half, std::clamp(cx, half, c.width - half), 1.0) << t.text;
    EXPECT_NEAR(p.top + halfUp, std::clamp(cy, halfUp, c.height - halfUp), 1.0) << t.text;
  }
}

// All four sizes are smaller than the 640x480 frame, so each chart is really scaled down.
INSTANTIATE_TEST_SUITE_P(Windows, CrispLabels,
                         ::testing::Values(SizeCase{"Xterm80x25TenPoint", 45, 544, 408},
                                           SizeCase{"Xterm80x24SixByThirteen", 45, 414, 312},
                                           SizeCase{"EveryRideLabelled", 12, 512, 384},
                                           SizeCase{"ManyRides", 400, 600, 450}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrispLabels, NoSmearOfTheOldGlyphsAroundAText) {
  // A text alone on black: the scaled picture is black outside its box.
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  SetDrawColour(rig.ctx, 14);
  DrawTextAt(rig.ctx, {301, 203}, "208");
  const Framebuffer& frame = rig.ctx.graphics.frame;
  std::vector<PlacedText> placed;
  const std::vector<uint8_t> picture = ScaleDownWithCrispTexts(frame, 544, 408, &placed);
  // The loop reads placed[0], so the test must end here if nothing was placed.
  ASSERT_EQ(placed.size(), 1u);
  int lit = 0;
  for (int y = 0; y < 408; ++y) {
    for (int x = 0; x < 544; ++x) {
      const bool inBox = x >= placed[0].left && x <= placed[0].right && y >= placed[0].top &&
                         y <= placed[0].bottom;
      if (!inBox) {
        ASSERT_EQ(picture[size_t(y) * 544 + x], 0) << x << "," << y;
      }
      lit += inBox && picture[size_t(y) * 544 + x] == 14;
    }
  }
  // The text is the only thing drawn, so the frame's count of colour 14 is the number of its glyph
  // pixels. A pixel lost or doubled in scaling makes the two counts differ.
  EXPECT_EQ(lit, CountColour(frame, 14, 0, 0, 639, 479)) << "every glyph pixel, no more";
}

TEST(CrispLabels, ATextCoveredByLaterDrawingIsNotBroughtBack) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  SetDrawColour(rig.ctx, 14);
  DrawTextAt(rig.ctx, {100, 100}, "Hidden");
  SetDrawColour(rig.ctx, 4);
  // The bar's front spans x 90 to 200 and y 95 to 120. The six letters of 8x8 pixels take x 100 to
  // 147 and y 100 to 107, so they lie wholly under it.
  DrawDepthBar(rig.ctx, {90, 120}, {200, 95}, 0, BarTop::kWithout);
  std::vector<PlacedText> placed;
  const std::vector<uint8_t> picture =
      ScaleDownWithCrispTexts(rig.ctx.graphics.frame, 320, 240, &placed);
  EXPECT_TRUE(placed.empty());
  // Looks at the pixels as well as the list: a text drawn again without being reported would show
  // up as colour 14.
  EXPECT_EQ(std::count(picture.begin(), picture.end(), 14), 0);
}

TEST(CrispLabels, ALaterTextThatWouldMeetAnEarlierOneMovesAsideWhole) {
  // Two labels side by side: scaled to a third they would overlap, so the
  // later one moves to the nearest free place, both whole.
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  SetDrawColour(rig.ctx, 14);
  DrawTextAt(rig.ctx, {100, 100}, "12");
  SetDrawColour(rig.ctx, 12);
  DrawTextAt(rig.ctx, {118, 100}, "34");
  const Framebuffer& frame = rig.ctx.graphics.frame;
  std::vector<PlacedText> placed;
  // The texts take x 100 to 115 and 118 to 133, with middles at 108 and 126. At about a third
  // these land near 36 and 42, only 6 pixels apart, while each box stays 16 wide.
  const std::vector<uint8_t> picture = ScaleDownWithCrispTexts(frame, 214, 160, &placed);
  ASSERT_EQ(placed.size(), 2u);
  const PlacedText& a = placed[0];
  const PlacedText& b = placed[1];
  // The text drawn first is placed first and the later one has to give way.
  EXPECT_EQ(frame.texts[a.index].text, "12");
  // With inclusive edges two boxes are apart when one ends strictly before the other begins, in
  // either direction.
  EXPECT_TRUE(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top)
      << "apart";
  // Leaves room for the nearest free places: 8 rows down in its own column is 6 + 8 = 14, beside
  // the first label in the same row is 16.
  EXPECT_LE(std::abs(b.left - a.left) + std::abs(b.top - a.top), 16) << "near its own place";
  for (const PlacedText& p : placed) {
    // Checking both boxes against their own pixels shows if either label was drawn over by the
    // other.
    const std::vector<uint8_t> box = CrispTextPixels(frame, p);
    const int w = p.right - p.left + 1;
    for (int y = p.top; y <= p.bottom; ++y) {
      for (int x = p.left; x <= p.right; ++x)
        EXPECT_EQ(picture[size_t(y) * 214 + x], box[size_t(y - p.top) * w + x - p.left]);
    }
  }
}

TEST(CrispLabels, APixelPictureSmallerThanTheFrameUsesThem) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  SetDrawColour(rig.ctx, 14);
  DrawTextAt(rig.ctx, {0, 0}, "3/15");
  // The height decides the scale: 384 / 480 is 0.8, so the width is 512 and (640 - 512) / 2 = 64
  // columns stay free on the left. Four characters of 8 pixels make the 32 compared below. The
  // text sits in the frame's corner, so its box must stay in the picture's corner.
  const std::vector<uint8_t> image = ComposePixelImage(rig.ctx.graphics.frame, 640, 384);
  // 512x384 centred: the text's first row, at its own size, from x = 64.
  std::vector<uint8_t> row(image.begin() + 64, image.begin() + 64 + 32);
  std::vector<uint8_t> want(rig.ctx.graphics.frame.pixels.begin(),
                            rig.ctx.graphics.frame.pixels.begin() + 32);
  EXPECT_EQ(row, want);
}

}  // namespace
}  // namespace spokepad::test

namespace spokepad::test {
namespace {

// A year's six charts of a diary of a ride every third day, in every mode.
std::vector<Framebuffer> YearCharts(int16_t driver) {
  std::vector<RideRecord> rides;
  for (int month = 1; month <= 12; ++month) {
    // Days 1, 4, 7 and so on to 28, ten rides in each month and 120 in the year.
    for (int day = 1; day <= 28; day += 3)
      rides.push_back(ReportRide(month, day, 1, day % 3, (day * 7) % 60, 5.5 + (day * 13) % 50));
  }
  std::vector<Framebuffer> frames;
  for (const RideChart& chart : BuildRideCharts(ReportTable(rides), RideSelection{})) {
    // A fresh rig for each chart keeps the pixels and texts of one chart out of the next frame.
    TestRig rig;
    StartGraphics(rig, driver);
    DrawRideChart(rig.ctx, chart);
    frames.push_back(rig.ctx.graphics.frame);
  }
  return frames;
}

struct WindowCase {
  int cellWidth;
  int cellHeight;
};

// Windows of 80x25 cells (the smallest the program takes, its last row kept
// free) of every common cell size: every 8x8 text of every chart lies whole
// inside the scaled picture, each glyph pixel at its place.
TEST(CrispLabels, EveryTextOfEveryChartLiesWholeInsideThePictureInEveryWindow) {
  for (int16_t driver :
       {driver_number::kVga, driver_number::kEga, driver_number::kCga, driver_number::kHercules}) {
    for (const Framebuffer& frame : YearCharts(driver)) {
      for (WindowCase w : {WindowCase{4, 8}, WindowCase{5, 10}, WindowCase{6, 12},
                           WindowCase{6, 13}, WindowCase{7, 14}, WindowCase{8, 16},
                           WindowCase{7, 17}, WindowCase{9, 18}, WindowCase{10, 20}}) {
        const int imageWidth = 80 * w.cellWidth;
        const int imageHeight = 24 * w.cellHeight;
        const PicturePlacement p = PlacePicture(frame.width, frame.height, imageWidth, imageHeight);
        // Only pictures that are scaled down matter here. Cells of 10x20 leave an area of 800x480,
        // for example, where a 640x480 frame fits at its full size.
        if (p.factorX > 0 || (p.width >= frame.width && p.height >= frame.height)) continue;
        std::vector<PlacedText> placed;
        const std::vector<uint8_t> picture =
            ScaleDownWithCrispTexts(frame, p.width, p.height, &placed);
        const std::string where = std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                                  " in " + std::to_string(p.width) + "x" + std::to_string(p.height);
        EXPECT_EQ(static_cast<int>(placed.size()), BitmapTexts(frame)) << where;
        for (const PlacedText& t : placed) {
          EXPECT_GE(t.left, 0) << where;
          EXPECT_GE(t.top, 0) << where;
          // The right edge is the last column inside the box, so it has to be below the width, not
          // equal to it.
          EXPECT_LT(t.right, p.width) << where;
          EXPECT_LT(t.bottom, p.height) << where;
          const std::vector<uint8_t> box = CrispTextPixels(frame, t);
          const int bw = t.right - t.left + 1;
          for (int y = t.top; y <= t.bottom; ++y) {
            for (int x = t.left; x <= t.right; ++x) {
              // Ends the test at the first wrong pixel, which keeps one misplaced label from
              // filling the output.
              ASSERT_EQ(picture[size_t(y) * p.width + x], box[size_t(y - t.top) * bw + x - t.left])
                  << where << " " << frame.texts[t.index].text;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace spokepad::test
