// Golden sixel pictures: a chart as a terminal of a given size receives it,
// read back by the test decoder and hashed pixel for pixel in the golden
// table, so any change to scaling, enlarging, crisp labels or the emitter's
// pixels shows. SPOKEPAD_PICTURES saves each to look at.
#include <gtest/gtest.h>

#include "charts/chart_drawing.h"
#include "charts/graphics_fixture.h"
#include "linux/chafa_symbol_cells.h"
#include "linux/palette_png.h"
#include "support/golden_frames.h"
#include "support/sixel_decoder.h"
#include "terminal/picture_encoder.h"
#include "terminal/sixel_encoder.h"

namespace spokepad::test {
namespace {

// 45 rides: labels on rides 1, 4, 7 and so on; a scale of 0 to 208.
Framebuffer BarChart() {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  RideChart chart;
  chart.title = "Daily Miles";
  chart.timeName = "Year";
  chart.kind = ChartKind::Bar;
  for (int k = 1; k <= 45; ++k) {
    chart.points.push_back(
        {Real48::FromDouble(3 + (k * 37) % 200), int16_t(1 + k * 11 / 45), int16_t(1 + k % 28)});
  }
  chart.scaleMaximum = Real48::FromDouble(208);
  DrawRideChart(rig.ctx, chart);
  return rig.ctx.graphics.frame;
}

// The decoded image in PC colour numbers.
Framebuffer AsFrame(const DecodedSixel& d) {
  Framebuffer f;
  f.Resize(d.width, d.height);
  std::map<int, uint8_t> pc;
  for (const auto& [reg, rgb] : d.palette) {
    for (int c = 0; c < 16; ++c) {
      const Rgb& want = kPcColours[c];
      if (rgb ==
          std::array<int, 3>{SixelPercent(want.r), SixelPercent(want.g), SixelPercent(want.b)}) {
        pc[reg] = static_cast<uint8_t>(c);
      }
    }
  }
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      const int reg = d.At(x, y);
      f.Set(x, y, reg >= 0 && pc.contains(reg) ? pc.at(reg) : 0xFF);
    }
  }
  return f;
}

struct TerminalCase {
  const char* name;
  PictureArea area;
};

class SixelGolden : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(SixelGolden, TheChartAsTheTerminalReceivesIt) {
  const ChafaSymbolCells symbols;
  const TerminalPictureEncoder encoder(symbols, EncodePalettePng);
  const std::string out =
      encoder.Encode(BarChart(), PictureForm::Sixel, GetParam().area, SymbolColours::Sixteen);
  const DecodedSixel d = DecodeSixel(out);
  ASSERT_EQ(d.error, "");
  const Framebuffer f = AsFrame(d);
  ASSERT_EQ(std::count(f.pixels.begin(), f.pixels.end(), 0xFF), 0) << "every pixel a PC colour";
  EXPECT_TRUE(MatchesGoldenFrame(std::string("sixel-") + GetParam().name, f));
}

INSTANTIATE_TEST_SUITE_P(Terminals, SixelGolden,
                         ::testing::Values(
                             // 80x25 at a 10-point font: 8x16 cells, the last row kept free.
                             TerminalCase{"Xterm80x25", {80, 24, 8, 16, 1000, 1000}},
                             // xterm's usual 100x32 of 9x19: room for the frame at its own size.
                             TerminalCase{"Xterm100x32", {100, 31, 9, 19, 1000, 1000}},
                             // A large window: twice the frame.
                             TerminalCase{"Large160x50", {160, 49, 10, 20, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spokepad::test
