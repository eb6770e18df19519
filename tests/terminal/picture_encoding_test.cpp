// Turning a framebuffer into terminal output and reading what the terminal
// said about pictures: layouts, reductions, encodings, the probe's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "linux/chafa_symbol_cells.h"
#include "linux/palette_png.h"
#include "terminal/cursor_position.h"
#include "terminal/picture_colours.h"
#include "terminal/picture_encoder.h"
#include "terminal/picture_layout.h"
#include "terminal/picture_probe_answers.h"
#include "terminal/pixel_picture.h"

namespace spokepad::test {
namespace {

Framebuffer Frame(int w, int h) {
  Framebuffer f;
  f.Resize(w, h);
  return f;
}

struct LayoutCase {
  const char* name;
  PictureForm form;
  PictureArea area;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, KeepsFourToThreeInsideTheArea) {
  const LayoutCase c = GetParam();
  const PictureLayout l = LayOutPicture(c.form, c.area);
  ASSERT_GT(l.cols, 0);
  EXPECT_LE(l.col + l.cols, c.area.cols);
  EXPECT_LE(l.row + l.rows, c.area.rows);
  int cols = c.area.cols;
  int rows = c.area.rows;
  if (c.area.maxPixelWidth > 0) cols = std::min(cols, c.area.maxPixelWidth / l.cellWidth);
  if (c.area.maxPixelHeight > 0) rows = std::min(rows, c.area.maxPixelHeight / l.cellHeight);
  if (c.form == PictureForm::Symbols) {
    const double cw = l.cellWidth;
    const double ch = l.cellHeight;
    const double shape = (l.cols * cw) / (l.rows * ch);
    // To within one cell either way.
    EXPECT_NEAR(shape, 4.0 / 3.0, 4.0 / 3.0 * (1.0 / l.rows + 1.0 / l.cols) + 1e-9);
    // As large as allowed: it touches the area's top and bottom or its sides.
    EXPECT_TRUE(l.rows >= rows - 1 || l.cols >= cols - 1);
    EXPECT_EQ(l.pixelWidth, 2 * l.cols);
    EXPECT_EQ(l.pixelHeight, 2 * l.rows);
    return;
  }
  // A pixel image takes every cell allowed (so it can paint them all black)
  // and keeps the picture's shape inside itself, to the pixel.
  EXPECT_EQ(l.cols, cols);
  EXPECT_EQ(l.rows, rows);
  EXPECT_EQ(l.pixelWidth, l.cols * l.cellWidth);
  EXPECT_LE(l.pixelHeight, l.rows * l.cellHeight);
  const PicturePlacement p = PlacePicture(640, 480, l.pixelWidth, l.pixelHeight);
  EXPECT_NEAR(double(p.width) / p.height, 4.0 / 3.0, 4.0 / 3.0 / p.height + 1e-9);
  EXPECT_LE(p.x + p.width, l.pixelWidth);
  EXPECT_LE(p.y + p.height, l.pixelHeight);
  if (c.form == PictureForm::Sixel) {
    EXPECT_EQ(l.pixelHeight % 6, 0);
    EXPECT_GT(l.pixelHeight, l.rows * l.cellHeight - 6);
    if (c.area.maxPixelWidth > 0) {
      EXPECT_LE(l.pixelWidth, c.area.maxPixelWidth);
    }
    if (c.area.maxPixelHeight > 0) {
      EXPECT_LE(l.pixelHeight, c.area.maxPixelHeight);
    }
  } else {
    EXPECT_EQ(l.pixelHeight, l.rows * l.cellHeight);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, Layout,
    ::testing::Values(LayoutCase{"Symbols80x24", PictureForm::Symbols, {80, 24, 0, 0, 0, 0}},
                      LayoutCase{"SymbolsWide", PictureForm::Symbols, {200, 30, 0, 0, 0, 0}},
                      LayoutCase{"SymbolsTall", PictureForm::Symbols, {80, 70, 0, 0, 0, 0}},
                      LayoutCase{"SixelXterm", PictureForm::Sixel, {100, 31, 9, 19, 0, 0}},
                      LayoutCase{"SixelLimited", PictureForm::Sixel, {300, 80, 10, 20, 1000, 1000}},
                      LayoutCase{"SixelUnknownCells", PictureForm::Sixel, {80, 24, 0, 0, 0, 0}},
                      LayoutCase{"KittyBig", PictureForm::Kitty, {240, 66, 8, 16, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, NothingForNoForm) {
  EXPECT_EQ(LayOutPicture(PictureForm::None, {}).cols, 0);
}

TEST(SubCells, ThinLinesKeepTheirColourAndBlackStaysBlack) {
  Framebuffer f = Frame(640, 480);
  for (int x = 0; x < 640; ++x) f.Set(x, 100, 9);  // one light blue row
  for (int y = 0; y < 480; ++y) f.Set(300, y, 4);  // one red column
  for (int y = 300; y < 400; ++y) {                // a white block with a red edge
    for (int x = 400; x < 500; ++x) f.Set(x, y, x == 400 ? 4 : 15);
  }
  const int cols = 128;
  const int rows = 48;
  std::vector<uint8_t> cells = ReduceToSubCells(f, cols, rows);
  auto at = [&](int x, int y) { return cells[static_cast<size_t>(y) * cols + x]; };
  const int lineRow = 100 * rows / 480;
  const int lineCol = 300 * cols / 640;
  EXPECT_EQ(at(10, lineRow), 9);
  EXPECT_EQ(at(lineCol, 5), 4);
  EXPECT_EQ(at(10, lineRow + 2), 0);
  EXPECT_EQ(at(450 * cols / 640, 350 * rows / 480), 15);
  EXPECT_EQ(at(400 * cols / 640, 350 * rows / 480), 15);  // the majority wins over the edge
}

TEST(SubCells, TwoColourFramesShowLitPixelsWhite) {
  Framebuffer f = Frame(720, 348);
  f.twoColour = true;
  for (int x = 0; x < 720; ++x) f.Set(x, 10, 1);
  std::vector<uint8_t> cells = ReduceToSubCells(f, 90, 29);
  EXPECT_EQ(cells[0], 15);
}

// An 80x24 xterm of 6x13 cells leaves the picture 414x312 pixels: smaller
// than the frame, yet every one-pixel line of it must still show.
TEST(PixelPicture, ShrunkFramesKeepEveryThinLine) {
  for (int w : {414, 640, 1280}) {
    Framebuffer f = Frame(640, 480);
    int lines = 0;
    for (int y = 100; y < 480; y += 37, ++lines) {
      for (int x = 0; x < 640; ++x) f.Set(x, y, 9);  // light blue rows
    }
    int columns = 0;
    for (int x = 50; x < 640; x += 41, ++columns) {
      for (int y = 0; y < 480; ++y) f.Set(x, y, 4);  // red columns
    }
    const int h = w * 3 / 4;
    std::vector<uint8_t> shown = PictureColours(f, w, h);
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * w + x]; };
    // Runs of the line's colour down a column without red, and along a row
    // without blue: one run for each line of the frame.
    int blueRuns = 0;
    for (int y = 0; y < h; ++y) blueRuns += at(5, y) == 9 && (y == 0 || at(5, y - 1) != 9);
    int redRuns = 0;
    for (int x = 0; x < w; ++x) redRuns += at(x, 5) == 4 && (x == 0 || at(x - 1, 5) != 4);
    EXPECT_EQ(blueRuns, lines) << w;
    EXPECT_EQ(redRuns, columns) << w;
    EXPECT_EQ(at(5, 5), 0) << w << ": black stays black";
  }
}

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(Encoding, SymbolsPlaceEveryRowAndNeverFeedALine) {
  const ChafaSymbolCells symbols;
  const TerminalPictureEncoder encoder(symbols, EncodePalettePng);
  Framebuffer f = Frame(640, 480);
  for (int x = 0; x < 640; ++x) f.Set(x, 240, 12);
  const PictureArea area{80, 24, 0, 0, 0, 0};
  const std::string out = encoder.Encode(f, PictureForm::Symbols, area, SymbolColours::Sixteen);
  EXPECT_EQ(out.find('\n'), std::string::npos);
  EXPECT_EQ(out.find('\r'), std::string::npos);
  // Every row of the area, the black around the picture too.
  for (int r = 0; r < area.rows; ++r) {
    const std::string cup = "\x1b[" + std::to_string(r + 1) + ";1H";
    EXPECT_EQ(CountOf(out, cup), 1) << r;
  }
  EXPECT_TRUE(std::regex_search(out, std::regex("\x1b\\[91[;m]")))
      << "light red, bright foreground";
  EXPECT_TRUE(out.ends_with("\x1b[0m"));
}

TEST(Encoding, SixelImageHasExactlyTheLayoutsPixelSize) {
  const ChafaSymbolCells symbols;
  const TerminalPictureEncoder encoder(symbols, EncodePalettePng);
  Framebuffer f = Frame(640, 350);
  f.Set(5, 5, 4);
  const PictureArea area{100, 31, 9, 19, 0, 0};
  const PictureLayout l = LayOutPicture(PictureForm::Sixel, area);
  const std::string out = encoder.Encode(f, PictureForm::Sixel, area, SymbolColours::Sixteen);
  const std::string cup =
      "\x1b[" + std::to_string(l.row + 1) + ";" + std::to_string(l.col + 1) + "H";
  ASSERT_TRUE(out.starts_with(cup));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("\x1bP[0-9;]*q\"1;1;([0-9]+);([0-9]+)")));
  EXPECT_EQ(std::stoi(m[1]), l.pixelWidth);
  EXPECT_EQ(std::stoi(m[2]), l.pixelHeight);
  EXPECT_NE(out.find("\x1b\\"), std::string::npos);
}

TEST(Encoding, KittySendsOnlyThePictureFromWhereItStarts) {
  const ChafaSymbolCells symbols;
  const TerminalPictureEncoder encoder(symbols, EncodePalettePng);
  Framebuffer f = Frame(640, 480);
  const PictureArea area{120, 40, 8, 16, 0, 0};
  const PictureLayout l = LayOutPicture(PictureForm::Kitty, area);
  const std::string out = encoder.Encode(f, PictureForm::Kitty, area, SymbolColours::Sixteen);
  // The picture is placed in the layout's pixels as a sixel image would
  // be; kitty gets the cell and the pixel within it where it starts.
  const PicturePlacement p = PlacePicture(640, 480, l.pixelWidth, l.pixelHeight);
  const std::string start = CursorTo(l.row + p.y / 16, l.col + p.x / 8);
  EXPECT_EQ(out.substr(0, start.size()), start);
  EXPECT_NE(out.find("X=" + std::to_string(p.x % 8) + ",Y=" + std::to_string(p.y % 16)),
            std::string::npos);
  EXPECT_EQ(out.find("c="), std::string::npos) << "shown at its own size, never stretched";
}

TEST(ProbeAnswers, ReadsTheTerminalsReplies) {
  // xterm as a VT340 with its cell size and sixel geometry.
  ProbeAnswers xterm =
      ParseProbeAnswers("\x1b[6;19;9t\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;16;22;28c");
  EXPECT_TRUE(xterm.attributesSeen);
  EXPECT_TRUE(xterm.sixel);
  EXPECT_FALSE(xterm.kittyOk);
  EXPECT_EQ(xterm.cellWidth, 9);
  EXPECT_EQ(xterm.cellHeight, 19);
  EXPECT_EQ(xterm.sixelMaxWidth, 1000);
  EXPECT_EQ(DecidePictureSupport(xterm, true).form, PictureForm::Sixel);

  // Asked in a 900x600 window, xterm gives the window as its limit: the
  // window may grow, so the usual limit counts. A real limit below the
  // window stays.
  ProbeAnswers windowSized = ParseProbeAnswers("\x1b[?2;0;900;600S\x1b[?63;4c");
  TerminalPictureSupport grown = DecidePictureSupport(windowSized, true, 904, 604);
  EXPECT_EQ(grown.sixelMaxWidth, kUsualSixelLimit);
  EXPECT_EQ(grown.sixelMaxHeight, kUsualSixelLimit);
  TerminalPictureSupport limited = DecidePictureSupport(windowSized, true, 1800, 1200);
  EXPECT_EQ(limited.sixelMaxWidth, 900);
  EXPECT_EQ(limited.sixelMaxHeight, 600);

  ProbeAnswers kitty = ParseProbeAnswers("\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c");
  EXPECT_TRUE(kitty.kittyOk);
  EXPECT_EQ(DecidePictureSupport(kitty, true).form, PictureForm::Kitty);

  // A plain xterm: its class number 64 is no sixel feature, nor is 4 inside 14.
  ProbeAnswers plain = ParseProbeAnswers("\x1b[?64;1;2;6;9;14;15;16;17;18;21;22;28c");
  EXPECT_FALSE(plain.sixel);
  EXPECT_EQ(DecidePictureSupport(plain, true).form, PictureForm::Symbols);
  EXPECT_EQ(DecidePictureSupport(plain, false).form, PictureForm::None);
  EXPECT_FALSE(ParseProbeAnswers("\x1b[?4c").sixel);  // a class, not a feature

  ProbeAnswers nothing = ParseProbeAnswers("");
  EXPECT_FALSE(nothing.attributesSeen);
  EXPECT_EQ(DecidePictureSupport(nothing, true).form, PictureForm::Symbols);
}

TEST(ProbeQuestions, AttributesComeLastAndKittyOnlyWhenAsked) {
  EXPECT_TRUE(ProbeQuestions(true).ends_with("\x1b[c"));
  EXPECT_NE(ProbeQuestions(true).find("\x1b_G"), std::string::npos);
  EXPECT_EQ(ProbeQuestions(false).find("\x1b_G"), std::string::npos);
}

// The questioning ends with the device attributes, whatever came before
// them, and not before they are whole.
TEST(ProbeAnswers, AreCompleteOnceTheDeviceAttributesAreWhole) {
  const struct {
    const char* bytes;
    bool complete;
  } cases[] = {
      {"", false},
      {"\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t", false},
      {"\x1b[?62;4", false},  // the attributes' final byte still to come
      {"\x1b[?2;0;640;480S", false},
      {"\x1b[?62;4c", true},
      {"\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?62;22c", true},
      {"\x1b[?1;2c", true},
  };
  for (const auto& c : cases) EXPECT_EQ(ProbeAnswersComplete(c.bytes), c.complete) << c.bytes;
}

}  // namespace
}  // namespace spokepad::test
