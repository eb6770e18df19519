// libchafa draws the symbol form's cells: the glyph and colours of each cell
// come from its canvas in the mode of the terminal's colours, and every
// sub-cell still shows the PC colour the preparation gave it.
#include "linux/chafa_symbol_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "charts/graphics_fixture.h"
#include "charts/report_rides.h"
#include "platform/runtime_error.h"
#include "support/case_name.h"
#include "terminal/symbol_picture_encoder.h"

namespace spokepad::test {
namespace {

constexpr uint8_t kBlue = 1, kRed = 4, kLightBlue = 9, kWhite = 15;
constexpr SymbolColours kAllColours[] = {SymbolColours::Exact, SymbolColours::Sixteen,
                                         SymbolColours::Eight, SymbolColours::Monochrome};

// A picture of one row of prepared block cells, filling its area.
SymbolPicture RowOf(std::vector<SymbolCell> cells) {
  SymbolPicture p;
  p.cols = static_cast<int>(cells.size());
  p.rows = 1;
  p.picture.cols = p.cols;
  p.picture.rows = 1;
  p.cells = std::move(cells);
  return p;
}

uint8_t SubCellColour(const SymbolCell& c, int sub) {
  return (c.mask & (1 << sub)) != 0 ? c.fg : c.bg;
}

TEST(ChafaSymbolCells, TheGlyphAndColoursAreLibchafasChoiceForTheTerminalsColours) {
  // Light blue on the left, blue on the right, prepared once as a left half
  // and once as a right half: libchafa sees one look and draws it one way.
  const SymbolCell left{quadrant::kUpperLeft | quadrant::kLowerLeft, kLightBlue, kBlue, 0};
  const SymbolCell right{quadrant::kUpperRight | quadrant::kLowerRight, kBlue, kLightBlue, 0};
  struct Case {
    SymbolColours colours;
    SymbolCell drawn;
    std::string bytes;
  };
  const Case cases[] = {
      {SymbolColours::Exact, right, "\x1b[38;2;0;0;170;48;2;85;85;255m\u2590\u2590"},
      {SymbolColours::Sixteen, right, "\x1b[34;104m\u2590\u2590"},
      // A background of eight colours cannot be bright: the bright colour
      // goes in front.
      {SymbolColours::Eight, left, "\x1b[1;34;44m\u258C\u258C"},
      // Both lit.
      {SymbolColours::Monochrome, {0, kWhite, kWhite, 0}, "\u2588\u2588"},
  };
  ChafaSymbolCells chafa;
  for (const Case& c : cases) {
    const SymbolPicture drawn = chafa.Draw(RowOf({left, right}), c.colours);
    EXPECT_EQ(drawn.At(0, 0), c.drawn) << static_cast<int>(c.colours);
    EXPECT_EQ(drawn.At(1, 0), c.drawn) << static_cast<int>(c.colours);
    const std::string out = EncodeSymbolPicture(drawn, c.colours);
    EXPECT_NE(out.find(c.bytes), std::string::npos) << static_cast<int>(c.colours) << out;
  }
}

TEST(ChafaSymbolCells, EveryPatternOfTwoColoursComesBackAsItsBlockInEachMode) {
  ChafaSymbolCells chafa;
  for (const SymbolColours colours : kAllColours) {
    for (const uint8_t back : {uint8_t{0}, kWhite}) {
      std::vector<SymbolCell> cells;
      for (uint8_t front = 1; front < 16; ++front) {
        if (front == back) continue;
        for (uint8_t mask = 0; mask < 16; ++mask) {
          cells.push_back(mask == 0 || mask == 15 ? SymbolCell{0, front, front, 0}
                                                  : SymbolCell{mask, front, back, 0});
        }
      }
      const SymbolPicture prepared = RowOf(cells);
      const SymbolPicture drawn = chafa.Draw(prepared, colours);
      for (size_t i = 0; i < cells.size(); ++i) {
        for (int sub = 0; sub < 4; ++sub) {
          const uint8_t want = SubCellColour(prepared.cells[i], sub);
          const uint8_t got = SubCellColour(drawn.cells[i], sub);
          if (colours == SymbolColours::Monochrome) {
            EXPECT_EQ(got != 0, want != 0) << "cell " << i << " sub-cell " << sub;
          } else {
            EXPECT_EQ(got, want) << static_cast<int>(colours) << " cell " << i << " sub-cell "
                                 << sub;
          }
        }
      }
    }
  }
}

TEST(ChafaSymbolCells, TextsAndTheBlackAroundThePictureStayAsPrepared) {
  SymbolPicture p;
  p.cols = 4;
  p.rows = 1;
  p.picture = PictureLayout{1, 0, 2, 1};
  p.cells = {{0, kWhite, kWhite, 0},  // outside the picture: never handed to libchafa
             {0, kRed, kBlue, U'7'},
             {quadrant::kLowerLeft, kRed, 0, 0},
             {0, 0, 0, 0}};
  const SymbolPicture drawn = ChafaSymbolCells().Draw(p, SymbolColours::Exact);
  EXPECT_EQ(drawn.At(0, 0), p.At(0, 0));
  EXPECT_EQ(drawn.At(1, 0), p.At(1, 0));
  EXPECT_EQ(drawn.At(2, 0), p.At(2, 0));
  EXPECT_EQ(drawn.At(3, 0), p.At(3, 0));
}

TEST(ChafaSymbolCells, ChartsKeepEverySubCellsColourInEachMode) {
  std::vector<RideRecord> rides;
  for (int i = 0; i < 30; ++i) {
    rides.push_back(
        ReportRide(1 + i / 3, 1 + (i * 11) % 28, 1, 1 + i % 3, (i * 13) % 60, 6.5 + (i * 29) % 47));
  }
  const std::vector<RideChart> charts = BuildRideCharts(ReportTable(rides), RideSelection{});
  ChafaSymbolCells chafa;
  for (const RideChart& chart : charts) {
    TestRig rig;
    StartGraphics(rig, driver_number::kVga);
    DrawRideChart(rig.ctx, chart);
    const SymbolPicture prepared =
        BuildSymbolPicture(rig.ctx.graphics.frame, PictureArea{80, 24, 0, 0, 0, 0});
    for (const SymbolColours colours : kAllColours) {
      const SymbolPicture drawn = chafa.Draw(prepared, colours);
      int differing = 0;
      for (size_t i = 0; i < prepared.cells.size(); ++i) {
        const SymbolCell& want = prepared.cells[i];
        const SymbolCell& got = drawn.cells[i];
        if (want.text != 0) {
          differing += !(got == want);
          continue;
        }
        for (int sub = 0; sub < 4; ++sub) {
          const uint8_t w = SubCellColour(want, sub);
          const uint8_t g = SubCellColour(got, sub);
          differing += colours == SymbolColours::Monochrome ? (w != 0) != (g != 0) : w != g;
        }
      }
      EXPECT_EQ(differing, 0) << static_cast<int>(colours);
    }
  }
}

// libchafa is opened when a drawer is made; one that cannot be had (missing,
// or another library under its name) is the picture display's device failure,
// which says why, instead of a drawer that fails on its first picture.
struct UnusableChafa {
  const char* libraryName;
  const char* reasonNames;  // a word the reason must hold
};

class ChafaSymbolCellsWithoutTheirLibrary : public ::testing::TestWithParam<UnusableChafa> {};

TEST_P(ChafaSymbolCellsWithoutTheirLibrary, AreTheDisplaysDeviceFailureSayingWhy) {
  try {
    ChafaSymbolCells drawer(GetParam().libraryName);
    ADD_FAILURE() << "a drawer was made without libchafa";
  } catch (const DeviceFailure& failure) {
    EXPECT_EQ(failure.code(), rte::kDeviceWriteFault);
    const std::string said = failure.what();
    EXPECT_NE(said.find("the picture display"), std::string::npos) << said;
    EXPECT_NE(said.find(GetParam().reasonNames), std::string::npos) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, ChafaSymbolCellsWithoutTheirLibrary,
                         ::testing::Values(UnusableChafa{"libspokepad-no-such-library.so.9",
                                                         "could not be loaded"},
                                           UnusableChafa{"libz.so.1", "chafa_set_n_threads"}),
                         [](const ::testing::TestParamInfo<UnusableChafa>& info) {
                           return test::CaseName(info.param.libraryName, info.index);
                         });

}  // namespace
}  // namespace spokepad::test
