// The symbol form: cells of block glyphs in the PC's colours, texts of the
// 8x8 font as characters on the cells they cover, thin lines kept across
// fills, and the bytes that put it all on a terminal.
#include "terminal/symbol_picture.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "charts/graphics_fixture.h"
#include "charts/report_rides.h"
#include "platform/utf8.h"
#include "terminal/symbol_picture_encoder.h"

namespace spokepad::test {
namespace {

constexpr uint8_t kBlue = 1, kRed = 4, kLightBlue = 9, kYellow = 14, kWhite = 15;
// An 80x25 terminal whose cell size is not known leaves the picture 80x24 cells.
constexpr PictureArea kArea80x25{80, 24, 0, 0, 0, 0};

// The characters of texts in a row (or down a column) of the picture, from
// a cell on: "" when that cell holds none.
std::u32string TextFrom(const SymbolPicture& p, int col, int row, bool down) {
  std::u32string text;
  while (col < p.cols && row < p.rows && p.At(col, row).text != 0) {
    text += p.At(col, row).text;
    down ? ++row : ++col;
  }
  return text;
}

struct Found {
  int col = -1;
  int row = -1;
};

// Where a text's run starts, reading across (or down) the texts' cells.
Found FindText(const SymbolPicture& p, std::u32string_view wanted, bool down) {
  for (int row = 0; row < p.rows; ++row) {
    for (int col = 0; col < p.cols; ++col) {
      const bool starts = down ? row == 0 || p.At(col, row - 1).text == 0
                               : col == 0 || p.At(col - 1, row).text == 0;
      if (starts && TextFrom(p, col, row, down) == wanted) return {col, row};
    }
  }
  return {};
}

// The picture cell holding frame pixel (x, y).
Found CellOfPixel(const SymbolPicture& p, const Framebuffer& f, int x, int y) {
  return {p.picture.col + x * p.picture.cols / f.width,
          p.picture.row + y * p.picture.rows / f.height};
}

bool ShowsColour(const SymbolCell& c, uint8_t colour) {
  if (c.text != 0) return false;
  return (c.fg == colour && c.mask != 0) || (c.bg == colour && c.mask != 15);
}

class SymbolLabels : public ::testing::Test {
 protected:
  void SetUp() override { StartGraphics(rig, driver_number::kVga); }
  void Text(int x, int y, int direction, uint8_t colour, std::string_view text) {
    ChooseTextStyle(rig.ctx, font_number::kBitmap, static_cast<TextDirection>(direction), 1);
    SetDrawColour(rig.ctx, colour);
    DrawTextAt(rig.ctx, {x, y}, text);
  }
  const Framebuffer& frame() const { return rig.ctx.graphics.frame; }
  TestRig rig;
};

TEST_F(SymbolLabels, HorizontalTextReadsAlongTheRowOfItsPixelsEndingOnItsLastGlyph) {
  Text(0, 200, 0, kYellow, "  100");
  const SymbolPicture p = BuildSymbolPicture(frame(), kArea80x25);
  const Found at = FindText(p, U"100", false);
  ASSERT_GE(at.col, 0) << "the label reads as text";
  const Found middle = CellOfPixel(p, frame(), 4, 204);
  EXPECT_EQ(at.row, middle.row);
  // The last glyph covers x 32..39; the run ends on the cell of its middle.
  EXPECT_EQ(at.col + 2, CellOfPixel(p, frame(), 36, 204).col);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(p.At(at.col + k, at.row).fg, kYellow);
  EXPECT_EQ(p.At(at.col, at.row).bg, 0) << "on the black it stood on";
  // None of its pixels is left as blocks.
  for (const SymbolCell& c : p.cells) EXPECT_FALSE(ShowsColour(c, kYellow));
}

TEST_F(SymbolLabels, VerticalTextReadsDownOneColumnFromItsTopmostGlyph) {
  const int top = 479 - 40;
  Text(300, top, 1, kRed, "12/31");
  const SymbolPicture p = BuildSymbolPicture(frame(), kArea80x25);
  const Found at = FindText(p, U"12/31", true);
  ASSERT_GE(at.col, 0) << "the label reads downwards as text";
  EXPECT_EQ(at.col, CellOfPixel(p, frame(), 300, top).col);
  EXPECT_EQ(at.row, CellOfPixel(p, frame(), 300, top + 4).row);
  for (const SymbolCell& c : p.cells) EXPECT_FALSE(ShowsColour(c, kRed));
  // Five rows down from the bottom band do not fit beside a picture of all
  // 24 rows: the picture is made smaller so the label fits whole.
  EXPECT_LT(p.picture.rows, 24);
  EXPECT_LE(at.row + 5, p.rows);
  EXPECT_NEAR(double(p.picture.cols) / p.picture.rows, 8.0 / 3.0, 0.15) << "still 4:3";
}

TEST_F(SymbolLabels, WithoutTextsThePictureIsAsLargeAsTheLayoutAllows) {
  SetDrawColour(rig.ctx, kRed);
  DrawLine(rig.ctx, {0, 0}, {639, 479});
  const SymbolPicture p = BuildSymbolPicture(frame(), kArea80x25);
  const PictureLayout l = LayOutPicture(PictureForm::Symbols, kArea80x25);
  EXPECT_EQ(p.picture.cols, l.cols);
  EXPECT_EQ(p.picture.rows, l.rows);
  EXPECT_EQ(p.picture.col, l.col);
  for (const SymbolCell& c : p.cells) EXPECT_EQ(c.text, 0u);
}

// A chart's title block: the title centred in white at size 6, the second
// line in red pieces at size 3 from the left edge.
void DrawTitleBlock(TestRig& rig) {
  ChooseTextStyle(rig.ctx, font_number::kSansSerif, TextDirection::kHorizontal, 6);
  SetDrawColour(rig.ctx, kWhite);
  const std::string title = "Total Miles";
  DrawTextAt(rig.ctx, {(639 - TextPixelWidth(rig.ctx, title)) / 2, 0}, title);
  const int h = TextPixelHeight(rig.ctx, title);
  ChooseTextStyle(rig.ctx, font_number::kSansSerif, TextDirection::kHorizontal, 3);
  SetDrawColour(rig.ctx, kRed);
  int x = 0;
  for (std::string_view piece : {"Report for ", "Rider", " for ", "Year"}) {
    DrawTextAt(rig.ctx, {x, h}, piece);
    x += TextPixelWidth(rig.ctx, piece);
  }
}

TEST_F(SymbolLabels, StrokedTitlesReadAsBoldTextCentredWhereTheyWereCentred) {
  DrawTitleBlock(rig);
  const SymbolPicture p = BuildSymbolPicture(frame(), kArea80x25);
  const Found title = FindText(p, U"Total", false);
  ASSERT_GE(title.col, 0) << "the title reads as text";
  EXPECT_EQ(FindText(p, U"Miles", false).col, title.col + 6);
  EXPECT_EQ(title.col - p.picture.col, (p.picture.cols - 11) / 2) << "centred in the picture";
  const Found second = FindText(p, U"Report", false);
  ASSERT_GE(second.col, 0) << "the second line reads as text";
  EXPECT_EQ(second.col, p.picture.col) << "from the left edge, as drawn";
  EXPECT_GT(second.row, title.row);
  std::u32string line;
  for (int col = second.col; col < p.cols; ++col) {
    const SymbolCell& c = p.At(col, second.row);
    line += c.text != 0 ? c.text : U' ';
  }
  EXPECT_EQ(line.substr(0, 25), U"Report for Rider for Year");
  for (const SymbolCell& c : p.cells) {
    if (c.text == 0) continue;
    EXPECT_TRUE(c.bold);
    EXPECT_TRUE(c.fg == kWhite || c.fg == kRed);
  }
  // No stroke is left as blocks beside the characters.
  for (const SymbolCell& c : p.cells) {
    EXPECT_FALSE(ShowsColour(c, kWhite));
    EXPECT_FALSE(ShowsColour(c, kRed));
  }
}

TEST(SymbolEncoding, TitleCharactersGoOutBoldAndBoldEndsAfterThem) {
  SymbolPicture p;
  p.cols = 3;
  p.rows = 1;
  p.picture = PictureLayout{0, 0, 3, 1, 6, 2, 0, 0};
  p.cells = {{0, kWhite, 0, U'T', true}, {0, kRed, 0, U'5', false}, {0, 0, 0, 0, false}};
  for (SymbolColours colours : {SymbolColours::Exact, SymbolColours::Sixteen, SymbolColours::Eight,
                                SymbolColours::Monochrome}) {
    const std::string out = EncodeSymbolPicture(p, colours);
    const size_t t = out.find('T');
    const size_t five = out.find('5');
    ASSERT_NE(t, std::string::npos);
    const size_t boldOn = out.rfind("\x1b[1m", t);
    const std::string beforeT = out.substr(0, t);
    EXPECT_TRUE(boldOn != std::string::npos ||
                std::regex_search(beforeT, std::regex("\x1b\\[1;[0-9;]*m$")))
        << static_cast<int>(colours);
    // Between the title's character and the label's, bold is ended.
    const std::string between = out.substr(t, five - t);
    EXPECT_TRUE(between.find("\x1b[22m") != std::string::npos ||
                std::regex_search(between, std::regex("\x1b\\[(22|0);?[0-9;]*m")))
        << static_cast<int>(colours) << ": " << between;
  }
}

struct OverlapCase {
  const char* name;
  int secondX;
  int secondY;
  bool secondShown;
};

class SymbolLabelOverlap : public SymbolLabels,
                           public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(SymbolLabelOverlap, TheLaterOfTwoLabelsSharingACellIsLeftOutWhole) {
  const OverlapCase c = GetParam();
  Text(100, 200, 0, kYellow, "1234");
  Text(c.secondX, c.secondY, 0, kRed, "5678");
  const SymbolPicture p = BuildSymbolPicture(frame(), kArea80x25);
  EXPECT_GE(FindText(p, U"1234", false).col, 0) << "the first stays";
  const bool shown = FindText(p, U"5678", false).col >= 0;
  EXPECT_EQ(shown, c.secondShown);
  int red = 0;
  for (const SymbolCell& cell : p.cells) red += cell.text != 0 && cell.fg == kRed;
  EXPECT_EQ(red, c.secondShown ? 4 : 0) << "never a part of it";
}

INSTANTIATE_TEST_SUITE_P(Places, SymbolLabelOverlap,
                         ::testing::Values(OverlapCase{"OnTop", 100, 200, false},
                                           OverlapCase{"SharingOneCell", 124, 202, false},
                                           OverlapCase{"OnTheSameRowBeyond", 160, 200, true},
                                           OverlapCase{"OnTheRowBelow", 100, 230, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SymbolLabels, ALabelTheScreenEdgeCutIsLeftOutAndItsRemainsStayPicture) {
  Text(0, 472, 0, kYellow, "77");      // just inside the bottom
  Text(636, 100, 0, kYellow, "9999");  // runs off the right edge
  Text(300, 476, 0, kYellow, "88");    // half below the bottom
  const SymbolPicture p = BuildSymbolPicture(frame(), kArea80x25);
  EXPECT_GE(FindText(p, U"77", false).col, 0);
  EXPECT_TRUE(ShowsColour(
      p.At(CellOfPixel(p, frame(), 637, 103).col, CellOfPixel(p, frame(), 637, 103).row), kYellow));
  for (int row = 0; row < p.rows; ++row) {
    for (int col = 0; col < p.cols; ++col) {
      const char32_t ch = p.At(col, row).text;
      EXPECT_TRUE(ch == 0 || ch == U'7') << "no part of the others at " << col << "," << row;
    }
  }
}

TEST(SymbolCells, AThinLineWinsOverTheFillItCrosses) {
  Framebuffer f;
  f.Resize(640, 480);
  for (int y = 100; y < 400; ++y) {
    for (int x = 200; x < 400; ++x) f.Set(x, y, kWhite);  // a bar's face
  }
  for (int y = 100; y < 400; ++y) f.Set(200, y, kRed);      // its outline
  for (int x = 0; x < 640; ++x) f.Set(x, 250, kLightBlue);  // a scale line over it
  const SymbolPicture p = BuildSymbolPicture(f, kArea80x25);
  const Found line = CellOfPixel(p, f, 300, 250);
  for (int x = 210; x < 400; x += 8) {
    const SymbolCell& c = p.At(CellOfPixel(p, f, x, 250).col, line.row);
    EXPECT_TRUE(ShowsColour(c, kLightBlue)) << "the line at x " << x;
    EXPECT_TRUE(ShowsColour(c, kWhite)) << "and the bar around it at x " << x;
  }
  const Found edge = CellOfPixel(p, f, 200, 150);
  EXPECT_TRUE(ShowsColour(p.At(edge.col, edge.row), kRed)) << "the outline beside the face";
  const Found inside = CellOfPixel(p, f, 300, 150);
  EXPECT_EQ(p.At(inside.col, inside.row), (SymbolCell{0, kWhite, kWhite, 0}));
}

TEST(SymbolCells, TwoColoursOfFourSubCells) {
  struct Case {
    SubCell sub[4];
    SymbolCell cell;
  };
  const Case cases[] = {
      // Black and one colour: the colour in front, black behind.
      {{{0, false}, {kRed, true}, {0, false}, {kRed, true}}, {10, kRed, 0, 0}},
      // One colour all over.
      {{{kWhite, false}, {kWhite, false}, {kWhite, false}, {kWhite, false}},
       {0, kWhite, kWhite, 0}},
      // A thin line across a fill next to black: the line and the fill stay.
      {{{kLightBlue, true}, {kLightBlue, true}, {kWhite, false}, {0, false}},
       {3, kLightBlue, kWhite, 0}},
      // Two fills and a thin line: the line and the commoner fill.
      {{{kBlue, false}, {kWhite, false}, {kWhite, false}, {kRed, true}}, {8, kRed, kWhite, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(CellOfSubCells(c.sub), c.cell);
}

TEST(SymbolEncoding, EveryCellOfTheAreaIsSentRowByRowWithoutALineFeed) {
  Framebuffer f;
  f.Resize(640, 480);
  for (int x = 0; x < 640; ++x) f.Set(x, 240, 12);
  const SymbolPicture p = BuildSymbolPicture(f, kArea80x25);
  for (SymbolColours colours : {SymbolColours::Exact, SymbolColours::Sixteen, SymbolColours::Eight,
                                SymbolColours::Monochrome}) {
    const std::string out = EncodeSymbolPicture(p, colours);
    EXPECT_EQ(out.find_first_of("\r\n"), std::string::npos);
    // Each row placed once, from its first column; then as many characters
    // as the area is wide.
    std::string text = std::regex_replace(out, std::regex("\x1b\\[[0-9;]*m"), "");
    for (int row = 0; row < 24; ++row) {
      const std::string cup = "\x1b[" + std::to_string(row + 1) + ";1H";
      const size_t at = text.find(cup);
      ASSERT_NE(at, std::string::npos) << row;
      const size_t next = text.find("\x1b[", at + cup.size());
      std::string line = text.substr(at + cup.size(), next - at - cup.size());
      size_t chars = 0;
      for (unsigned char b : line) chars += (b & 0xC0) != 0x80;
      EXPECT_EQ(chars, 80u) << row;
    }
    EXPECT_TRUE(out.ends_with("\x1b[0m"));
  }
}

TEST(SymbolEncoding, ColoursAsTheTerminalCanShowThem) {
  SymbolPicture p;
  p.cols = 3;
  p.rows = 1;
  p.cells = {{quadrant::kUpperLeft | quadrant::kUpperRight, kLightBlue, kBlue, 0},
             {0, kYellow, 0, U'7'},
             {0, 0, 0, 0}};
  struct Case {
    SymbolColours colours;
    std::string blocks;
    std::string label;
  };
  const Case cases[] = {
      {SymbolColours::Exact, "\x1b[38;2;85;85;255;48;2;0;0;170m\u2580",
       "\x1b[38;2;255;255;85;48;2;0;0;0m7"},
      {SymbolColours::Sixteen, "\x1b[94;44m\u2580", "\x1b[93;40m7"},
      {SymbolColours::Eight, "\x1b[1;34;44m\u2580", "\x1b[1;33;40m7"},
      // Both halves lit: a full block.
      {SymbolColours::Monochrome, "\u2588", "7"},
  };
  for (const Case& c : cases) {
    const std::string out = EncodeSymbolPicture(p, c.colours);
    EXPECT_NE(out.find(c.blocks + c.label), std::string::npos) << out;
  }
  // Black around the picture, also where the terminal erases.
  EXPECT_TRUE(EncodeSymbolPicture(p, SymbolColours::Exact)
                  .starts_with("\x1b[38;2;0;0;0;48;2;0;0;0m\x1b[2J"));
}

TEST(SymbolEncoding, OnAMonochromeTerminalEveryLitSubCellShows) {
  SymbolPicture p;
  p.cols = 2;
  p.rows = 1;
  p.cells = {{quadrant::kUpperLeft, kRed, kWhite, 0}, {quadrant::kLowerRight, 0, kWhite, 0}};
  const std::string out = EncodeSymbolPicture(p, SymbolColours::Monochrome);
  EXPECT_NE(out.find("\u2588\u259B"), std::string::npos) << "all lit, then all but one";
}

}  // namespace
}  // namespace spokepad::test
