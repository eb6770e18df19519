// Text in the four fonts: measured sizes agree with what is drawn, vertical
// text reads upwards, text running off the screen is clipped, and every text
// is recorded with the box its pixels lie in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "charts/graphics_fixture.h"
#include "graphics/fonts/bitmap_font_8x8.h"
#include "toolkit/present.h"

namespace spokepad::test {
namespace {

// Bounds with inclusive edges. They start inside out, with left and top above any screen
// coordinate and right and bottom at -1, so the first pixel found replaces all four. A negative
// `right` therefore means that no pixel was found.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

// Any colour but 0 counts as ink, so text drawn in colour 0 would go unseen. Only pixels of the
// frame are scanned, so the result can't reach beyond the screen.
Box InkBox(const Framebuffer& f) {
  Box b;
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      if (f.At(x, y) == 0) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

struct TextCase {
  int font;
  int size;
};

class TextMetrics : public ::testing::TestWithParam<TextCase> {};

// The ink is checked from both sides: it must lie within the measured box, and it must come close
// enough to the box's edges that an oversized measurement fails too.
TEST_P(TextMetrics, TheMeasuredBoxHoldsAllTheInkAndIsFilledByIt) {
  const TextCase c = GetParam();
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  ChooseTextStyle(rig.ctx, c.font, TextDirection::kHorizontal, c.size);
  ASSERT_EQ(LastGraphicsError(rig.ctx), 0);
  // Letters with ascenders and descenders, so the box's height is used.
  const std::string text = c.size <= 2 ? "Report for gjy 12/31 Speed" : "Wjgy";
  const int w = TextPixelWidth(rig.ctx, text);
  const int h = TextPixelHeight(rig.ctx, text);
  // Text starts at x = 20, so a width of 600 ends by column 620 of 640. Wider text could be
  // clipped on the right, and its ink would no longer tell its true width.
  ASSERT_LE(w, 600) << "the sample must fit the screen";
  DrawTextAt(rig.ctx, {20, 30}, text);
  Box ink = InkBox(rig.ctx.graphics.frame);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, 20);
  EXPECT_GE(ink.top, 30);
  // Ink may touch column 20 + w, one past the measured width, but the bottom row must stay
  // strictly inside the height.
  EXPECT_LE(ink.right, 20 + w);
  EXPECT_LT(ink.bottom, 30 + h);
  // The box is not much larger than the ink either: a following piece of
  // text written at x + width does not stand apart.
  EXPECT_GE(ink.right, 20 + w - 2 * c.size - 12);
  // The slack grows with the height. For h = 40 the ink must start by row 39 and reach at least
  // row 60, within a box of rows 30 to 69.
  EXPECT_LE(ink.top, 30 + h / 5 + 1);
  EXPECT_GE(ink.bottom, 30 + h - h / 5 - 2);
}

// Four fonts in ten sizes make 40 cases. Number 2 is left out because no font is installed under
// it.
std::vector<TextCase> AllStylesAndSizes() {
  std::vector<TextCase> cases;
  for (int font : {0, 1, 3, 4}) {
    for (int size = 1; size <= 10; ++size) cases.push_back({font, size});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(FontsAndSizes, TextMetrics, ::testing::ValuesIn(AllStylesAndSizes()),
                         [](const auto& info) {
                           return "Font" + std::to_string(info.param.font) + "Size" +
                                  std::to_string(info.param.size);
                         });

TEST(BitmapText, DrawsTheFontsGlyphsMagnifiedBySize) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  ChooseTextStyle(rig.ctx, font_number::kBitmap, TextDirection::kHorizontal, 2);
  // Three characters of 8 pixels at size 2 make 3 * 8 * 2 = 48.
  EXPECT_EQ(TextPixelWidth(rig.ctx, "A/3"), 48);
  EXPECT_EQ(TextPixelHeight(rig.ctx, "A/3"), 16);
  DrawTextAt(rig.ctx, {10, 20}, "A");
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      // The highest bit of a glyph row is its leftmost column, so 0x80 is shifted right as `col`
      // grows.
      bool bit = (BitmapGlyphRow('A', row) & (0x80 >> col)) != 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          // Each font bit covers a block of 2 by 2 pixels: row 1, column 3 covers x 16 to 17 and y
          // 22 to 23. Clear bits are checked as well, so stray ink fails.
          ASSERT_EQ(Lit(rig, 10 + 2 * col + dx, 20 + 2 * row + dy), bit) << row << "," << col;
        }
      }
    }
  }
}

// Two rigs keep two separate frames, so the upright text can serve as the pixel-by-pixel reference
// for the turned one.
TEST(VerticalText, ReadsUpwardsCentredAcrossX) {
  TestRig horizontal;
  StartGraphics(horizontal, driver_number::kVga);
  ChooseTextStyle(horizontal.ctx, font_number::kBitmap, TextDirection::kHorizontal, 1);
  DrawTextAt(horizontal.ctx, {0, 0}, "3/15");

  TestRig vertical;
  StartGraphics(vertical, driver_number::kVga);
  ChooseTextStyle(vertical.ctx, font_number::kBitmap, TextDirection::kVertical, 1);
  const int w = TextPixelWidth(vertical.ctx, "3/15");
  ASSERT_EQ(w, 32);
  DrawTextAt(vertical.ctx, {100, 400}, "3/15");
  // Turned a quarter anticlockwise: (u, v) of the upright text lands at
  // (x - h/2 + v, y + w - 1 - u).
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < w; ++u) {
      // With w = 32, the upright text's top left pixel (0, 0) lands at (96, 431) and u = 31 lands
      // on row 400. The text thus begins at the bottom and reads towards the given y.
      ASSERT_EQ(Lit(vertical, 100 - 4 + v, 400 + w - 1 - u), Lit(horizontal, u, v))
          << u << "," << v;
    }
  }
  Box ink = InkBox(vertical.ctx.graphics.frame);
  EXPECT_GE(ink.top, 400);
  EXPECT_LE(ink.bottom, 400 + w - 1);
}

TEST(StrokedText, VerticalTextHasTheSameExtent) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  ChooseTextStyle(rig.ctx, font_number::kSansSerif, TextDirection::kVertical, 2);
  const int w = TextPixelWidth(rig.ctx, "Hours");
  const int h = TextPixelHeight(rig.ctx, "Hours");
  DrawTextAt(rig.ctx, {300, 100}, "Hours");
  Box ink = InkBox(rig.ctx.graphics.frame);
  // The text height now runs across x, centred on 300. With an odd h the halving rounds down: h =
  // 25 would allow columns 288 to 312.
  EXPECT_GE(ink.left, 300 - h / 2);
  EXPECT_LT(ink.right, 300 - h / 2 + h);
  EXPECT_GE(ink.top, 100);
  EXPECT_LE(ink.bottom, 100 + w);
}

TEST(TextClipping, TextRunningOffAnyEdgeIsCutThere) {
  TestRig rig;
  StartGraphics(rig, driver_number::kCga);
  for (int font : {0, 1, 3, 4}) {
    for (TextDirection direction : {TextDirection::kHorizontal, TextDirection::kVertical}) {
      ChooseTextStyle(rig.ctx, font, direction, 10);
      DrawTextAt(rig.ctx, {600, 180}, "Report for Everybody");
      DrawTextAt(rig.ctx, {-300, -40}, "Report for Everybody");
      // This position is close to the largest 32-bit int, 2147483647, so coordinates must be
      // clipped without overflowing or writing outside the frame.
      DrawTextAt(rig.ctx, {2'000'000'000, 2'000'000'000}, "far away");
    }
  }
  // The frame is not cleared between the texts, so this box surrounds the ink of them all. The
  // exact edges of the 640 by 200 screen show that clipped text still lights pixels up to the
  // border.
  Box ink = InkBox(rig.ctx.graphics.frame);
  EXPECT_EQ(ink.right, 639);
  EXPECT_EQ(ink.bottom, 199);
  EXPECT_EQ(ink.left, 0);
  EXPECT_EQ(ink.top, 0);
}

TEST(TextStyle, AFontNotInstalledFallsBackToTheBitmapFont) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  // The fallback replaces the font but keeps the size: 8 rows at size 4 give the height of 32.
  ChooseTextStyle(rig.ctx, 2, TextDirection::kHorizontal, 4);
  EXPECT_EQ(LastGraphicsError(rig.ctx), graphics_error::kInvalidFontNumber);
  EXPECT_EQ(rig.ctx.graphics.textStyle.font, 0);
  EXPECT_EQ(TextPixelHeight(rig.ctx, "x"), 32);
}

TEST(TextStyle, SizesOutsideOneToTenAreBroughtIntoRange) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  // Size 0 is raised to 1, giving 8 pixels, and 99 is lowered to 10, giving 80.
  ChooseTextStyle(rig.ctx, font_number::kBitmap, TextDirection::kHorizontal, 0);
  EXPECT_EQ(TextPixelHeight(rig.ctx, "x"), 8);
  ChooseTextStyle(rig.ctx, font_number::kBitmap, TextDirection::kHorizontal, 99);
  EXPECT_EQ(TextPixelHeight(rig.ctx, "x"), 80);
}

TEST(TextStyle, CharactersAFontLacksShowAsQuestionMarks) {
  TestRig a;
  StartGraphics(a, driver_number::kVga);
  ChooseTextStyle(a.ctx, font_number::kTriplex, TextDirection::kHorizontal, 2);
  DrawTextAt(a.ctx, {5, 5}, "\x81\x01");
  TestRig b;
  StartGraphics(b, driver_number::kVga);
  ChooseTextStyle(b.ctx, font_number::kTriplex, TextDirection::kHorizontal, 2);
  DrawTextAt(b.ctx, {5, 5}, "??");
  // Comparing whole frames covers the spacing too: a missing character must advance as far as a
  // question mark, not just look like one.
  EXPECT_EQ(a.ctx.graphics.frame.pixels, b.ctx.graphics.frame.pixels);
}

// `direction` is a plain int, cast to `TextDirection` when the style is chosen and compared
// directly with the record; 1 is vertical.
struct RecordCase {
  int font;
  int direction;
  int size;
  int colour;
};

class TextRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(TextRecord, KeepsTheStyleColourAndABoxAroundAllTheInk) {
  const RecordCase c = GetParam();
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  ChooseTextStyle(rig.ctx, c.font, static_cast<TextDirection>(c.direction), c.size);
  SetDrawColour(rig.ctx, c.colour);
  const std::string text = "3/15 gjW";
  const int w = TextPixelWidth(rig.ctx, text);
  const int h = TextPixelHeight(rig.ctx, text);
  DrawTextAt(rig.ctx, {200, 150}, text);

  const Framebuffer& f = rig.ctx.graphics.frame;
  ASSERT_EQ(f.texts.size(), 1u);
  const DrawnText& t = f.texts[0];
  EXPECT_EQ(t.text, text);
  EXPECT_EQ(t.x, 200);
  EXPECT_EQ(t.y, 150);
  EXPECT_EQ(t.font, c.font);
  EXPECT_EQ(t.direction, c.direction);
  EXPECT_EQ(t.size, c.size);
  EXPECT_EQ(t.colour, c.colour);
  const bool vertical = c.direction == 1;
  // The recorded edges are inclusive, hence the + 1. Vertical text swaps the two measurements, its
  // width running along y.
  EXPECT_EQ(t.right - t.left + 1, vertical ? h : w);
  EXPECT_EQ(t.bottom - t.top + 1, vertical ? w : h);
  Box ink = InkBox(f);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, t.left);
  EXPECT_LE(ink.right, t.right);
  EXPECT_GE(ink.top, t.top);
  EXPECT_LE(ink.bottom, t.bottom);
  if (c.font == font_number::kBitmap) {
    // The glyphs fill their squares edge to edge in the text's direction:
    // "3" starts at its square's first column, "W" reaches its last.
    EXPECT_EQ(vertical ? ink.bottom : ink.left, vertical ? t.bottom : t.left);
  }
}

INSTANTIATE_TEST_SUITE_P(FontsDirectionsSizes, TextRecord,
                         ::testing::Values(RecordCase{0, 0, 1, 14}, RecordCase{0, 1, 1, 4},
                                           RecordCase{0, 0, 3, 9}, RecordCase{0, 1, 2, 12},
                                           RecordCase{3, 0, 3, 15}, RecordCase{3, 1, 2, 4},
                                           RecordCase{1, 0, 1, 2}),
                         [](const auto& info) {
                           return "Font" + std::to_string(info.param.font) + "Direction" +
                                  std::to_string(info.param.direction) + "Size" +
                                  std::to_string(info.param.size);
                         });

TEST(TextRecord, KeepsTheValueDrawnThroughAFourColourPalette) {
  TestRig rig;
  StartGraphics(rig, driver_number::kCga);
  EnterGraphicsMode(rig.ctx, 0);  // 320x200, colours 0, 10, 12, 14
  SetDrawColour(rig.ctx, 2);
  DrawTextAt(rig.ctx, {0, 0}, "A");
  ASSERT_EQ(rig.ctx.graphics.frame.texts.size(), 1u);
  // Index 2 of the palette 0, 10, 12, 14 is 12. The record holds this looked-up colour and not the
  // index that was set.
  EXPECT_EQ(rig.ctx.graphics.frame.texts[0].colour, 12);
}

TEST(TextRecord, KeepsTextsInOrderUntilAGraphicsModeIsEntered) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  DrawTextAt(rig.ctx, {0, 0}, "first");
  DrawTextAt(rig.ctx, {0, 0}, "");  // draws nothing, so nothing to show
  DrawTextAt(rig.ctx, {600, 470}, "running off the edge");
  const std::vector<DrawnText>& texts = rig.ctx.graphics.frame.texts;
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "first");
  EXPECT_EQ(texts[1].text, "running off the edge");
  // Twenty characters of 8 pixels reach column 759, well past the last screen column, 639.
  EXPECT_EQ(texts[1].right, 600 + 8 * 20 - 1);  // the box is not clipped
  // Entering the current mode again is enough to drop the records, together with the picture they
  // describe.
  EnterGraphicsMode(rig.ctx, CurrentGraphicsMode(rig.ctx));
  EXPECT_TRUE(rig.ctx.graphics.frame.texts.empty());
}

TEST(TextRecord, GoesToTheDisplayWithTheFrame) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  DrawTextAt(rig.ctx, {0, 440}, "   20");
  PresentScreen(rig.ctx);
  // The display gets the records along with the frame, and the leading spaces must survive, since
  // they are part of the text's box.
  ASSERT_EQ(rig.display.lastFrame.texts.size(), 1u);
  EXPECT_EQ(rig.display.lastFrame.texts[0].text, "   20");
}

}  // namespace
}  // namespace spokepad::test
