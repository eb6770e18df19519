// The symbol form of two charts as libchafa draws its cells, against a
// committed file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "charts/graphics_fixture.h"
#include "charts/report_rides.h"
#include "linux/chafa_symbol_cells.h"
#include "support/utf8_of.h"
#include "terminal/symbol_picture.h"
#include "terminal/symbol_picture_encoder.h"

namespace spokepad::test {
namespace {

// An 80x25 terminal whose cell size is not known leaves the picture 80x24 cells.
constexpr PictureArea kArea80x25{80, 24, 0, 0, 0, 0};

// The symbol form of two charts of a fixed diary at 80x25 as libchafa draws
// it in 24-bit colour, cell for cell, in a committed file: glyph rows, then
// foreground and background colours as hex digits. SPOKEPAD_UPDATE_GOLDENS=1
// writes it again.
std::string Rendered(const SymbolPicture& p) {
  std::ostringstream out;

  const char* hex = "0123456789abcdef";
  for (int row = 0; row < p.rows; ++row) {
    for (int col = 0; col < p.cols; ++col) {
      const SymbolCell& c = p.At(col, row);
      out << Utf8Of(c.text != 0 ? c.text : BlockGlyphOfMask(c.mask));
    }
    out << "|\n";
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 0; row < p.rows; ++row) {
      for (int col = 0; col < p.cols; ++col) {
        const SymbolCell& c = p.At(col, row);
        out << hex[(pass == 0 ? c.fg : c.bg) & 15];
      }
      out << "\n";
    }
  }
  return out.str();
}

TEST(SymbolGolden, ALineAndABarChartAt80x25) {
  std::vector<RideRecord> rides;
  for (int i = 0; i < 30; ++i) {
    rides.push_back(
        ReportRide(1 + i / 3, 1 + (i * 11) % 28, 1, 1 + i % 3, (i * 13) % 60, 6.5 + (i * 29) % 47));
  }
  const std::vector<RideChart> charts = BuildRideCharts(ReportTable(rides), RideSelection{});
  ASSERT_EQ(charts.size(), 6u);
  std::string rendered;
  ChafaSymbolCells chafa;
  for (int chart : {0, 3}) {
    TestRig rig;
    StartGraphics(rig, driver_number::kVga);
    DrawRideChart(rig.ctx, charts[static_cast<size_t>(chart)]);
    rendered += Rendered(
        chafa.Draw(BuildSymbolPicture(rig.ctx.graphics.frame, kArea80x25), SymbolColours::Exact));
  }
  const std::string path = SPOKEPAD_SYMBOL_GOLDEN;
  const char* update = std::getenv("SPOKEPAD_UPDATE_GOLDENS");
  if (update != nullptr && std::string_view(update) == "1") {
    std::ofstream(path, std::ios::binary) << rendered;
    GTEST_SKIP() << "recorded " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path << " (SPOKEPAD_UPDATE_GOLDENS=1 records it)";
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(rendered, golden.str()) << rendered;
}

}  // namespace
}  // namespace spokepad::test
