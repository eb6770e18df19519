// Text in the 8x8 bitmap font and the stroked fonts, horizontal or reading upwards.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "graphics/fonts/bitmap_font_8x8.h"
#include "graphics/fonts/stroked_font_data.h"
#include "graphics/graphics.h"
#include "graphics/pixel_value.h"
#include "graphics/raster.h"

namespace spokepad {

namespace {

constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 10;
constexpr int kBitmapCell = 8;

// Stroked fonts: grid units to pixels, in quarters, by size. Size 1 keeps a
// capital about ten pixels tall, the least that stays readable on the
// 200-line screen; size 6 fits the longest chart title across 640 pixels.
constexpr int kQuartersBySize[kLargestSize + 1] = {0, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16};

// v * quarters / 4 to the nearest pixel, halves upwards.
int64_t ScaleUnits(int64_t v, int quarters) {
  int64_t scaled = v * quarters * 2 + 4;
  return scaled >= 0 ? scaled / 8 : -((-scaled + 7) / 8);
}

const StrokedFontData* FontFor(const GraphicsLibrary& g) {
  if (g.textStyle.font == font_number::kBitmap) return nullptr;
  for (const InstalledFont& f : g.fonts) {
    if (f.number == g.textStyle.font) return f.data;
  }
  return nullptr;
}

// Characters a font lacks are shown as a question mark.
unsigned char Printable(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u < kFirstStrokedChar || u > kLastStrokedChar) ? '?' : u;
}

const StrokedGlyph& GlyphOf(const StrokedFontData& font, char c) {
  return font.glyphs[static_cast<size_t>(Printable(c) - kFirstStrokedChar)];
}

int64_t StrokedUnits(const StrokedFontData& font, std::string_view text) {
  int64_t units = 0;
  for (char c : text) {
    const StrokedGlyph& g = GlyphOf(font, c);
    units += g.right - g.left;
  }
  return units;
}

// Where a point of the upright text box (u along the text, v downwards from
// its top) lands on the screen.
struct TextPlacement {
  bool vertical = false;
  int64_t x = 0;
  int64_t y = 0;
  int64_t width = 0;   // along the text
  int64_t height = 0;  // across it

  int64_t ScreenX(int64_t u, int64_t v) const { return vertical ? x - height / 2 + v : x + u; }
  int64_t ScreenY(int64_t u, int64_t v) const { return vertical ? y + width - 1 - u : y + v; }
};

// `value` is the pixel value the text is drawn in.
void DrawBitmapText(GraphicsLibrary& g, const TextPlacement& at, uint8_t value,
                    std::string_view text, int size) {
  int64_t u0 = 0;
  for (char c : text) {
    unsigned char glyph = HasBitmapGlyph(static_cast<unsigned char>(c))
                              ? static_cast<unsigned char>(c)
                              : static_cast<unsigned char>('?');
    for (int row = 0; row < kBitmapCell; ++row) {
      uint8_t bits = BitmapGlyphRow(glyph, row);
      for (int col = 0; col < kBitmapCell; ++col) {
        if ((bits & (0x80 >> col)) == 0) continue;
        int64_t u = u0 + int64_t(col) * size;
        int64_t v = int64_t(row) * size;
        // One font pixel is a size x size block, in either direction.
        int64_t xa = at.ScreenX(u, v);
        int64_t ya = at.ScreenY(u, v);
        int64_t xb = at.ScreenX(u + size - 1, v + size - 1);
        int64_t yb = at.ScreenY(u + size - 1, v + size - 1);
        RasterFill(g.frame, {xa, ya}, {xb, yb}, value);
      }
    }
    u0 += int64_t(kBitmapCell) * size;
  }
}

void DrawStrokedText(GraphicsLibrary& g, const StrokedFontData& font, const TextPlacement& at,
                     uint8_t value, std::string_view text, int quarters) {
  int64_t pen = 0;  // grid units along the text
  for (char c : text) {
    const StrokedGlyph& glyph = GlyphOf(font, c);
    bool penDown = false;
    int64_t lastX = 0;
    int64_t lastY = 0;
    for (size_t i = 0; i < glyph.count; ++i) {
      const StrokePoint& p = font.points[glyph.first + i];
      if (p.x == kPenUp) {
        penDown = false;
        continue;
      }
      int64_t u = ScaleUnits(pen + p.x - glyph.left, quarters);
      int64_t v = ScaleUnits(p.y - font.top, quarters);
      int64_t sx = at.ScreenX(u, v);
      int64_t sy = at.ScreenY(u, v);
      if (penDown) {
        RasterLine(g.frame, {lastX, lastY}, {sx, sy}, value);
      } else if (i + 1 == glyph.count || font.points[glyph.first + i + 1].x == kPenUp) {
        RasterLine(g.frame, {sx, sy}, {sx, sy}, value);  // a stroke of one point
      }
      lastX = sx;
      lastY = sy;
      penDown = true;
    }
    pen += glyph.right - glyph.left;
  }
}

// Keeps where the text went (asked for at `asked`), so a display can show it
// as text.
void RecordText(GraphicsLibrary& g, const TextPlacement& at, Point asked, std::string_view text,
                uint8_t value) {
  if (text.empty()) return;
  DrawnText drawn;
  drawn.text = std::string(text);
  drawn.x = asked.x;
  drawn.y = asked.y;
  drawn.font = FontFor(g) == nullptr ? font_number::kBitmap : g.textStyle.font;
  drawn.direction = static_cast<int>(g.textStyle.direction);
  drawn.size = g.textStyle.size;
  drawn.colour = value;
  const int64_t xa = at.ScreenX(0, 0);
  const int64_t ya = at.ScreenY(0, 0);
  const int64_t xb = at.ScreenX(at.width - 1, at.height - 1);
  const int64_t yb = at.ScreenY(at.width - 1, at.height - 1);
  drawn.left = std::min(xa, xb);
  drawn.right = std::max(xa, xb);
  drawn.top = std::min(ya, yb);
  drawn.bottom = std::max(ya, yb);
  g.frame.texts.push_back(std::move(drawn));
}

}  // namespace

void ChooseTextStyle(GraphicsContext& ctx, int font, TextDirection direction, int size) {
  GraphicsLibrary& g = ctx.graphics;
  TextStyle style;
  // A direction the library has no name for reads as horizontal.
  style.direction =
      direction == TextDirection::kVertical ? TextDirection::kVertical : TextDirection::kHorizontal;
  style.size = std::clamp(size, kSmallestSize, kLargestSize);
  style.font = font_number::kBitmap;
  g.lastError = graphics_error::kOk;
  if (font != font_number::kBitmap) {
    bool installed = std::any_of(g.fonts.begin(), g.fonts.end(),
                                 [&](const InstalledFont& f) { return f.number == font; });
    if (installed) {
      style.font = font;
    } else {
      g.lastError = graphics_error::kInvalidFontNumber;
    }
  }
  g.textStyle = style;
}

int TextPixelWidth(const GraphicsContext& ctx, std::string_view text) {
  const GraphicsLibrary& g = ctx.graphics;
  const StrokedFontData* font = FontFor(g);
  int64_t width = font == nullptr
                      ? int64_t(kBitmapCell) * g.textStyle.size * int64_t(text.size())
                      : ScaleUnits(StrokedUnits(*font, text), kQuartersBySize[g.textStyle.size]);
  return static_cast<int>(std::min<int64_t>(width, INT32_MAX));
}

int TextPixelHeight(const GraphicsContext& ctx, std::string_view /*text*/) {
  const GraphicsLibrary& g = ctx.graphics;
  const StrokedFontData* font = FontFor(g);
  if (font == nullptr) return kBitmapCell * g.textStyle.size;
  return static_cast<int>(ScaleUnits(font->bottom - font->top, kQuartersBySize[g.textStyle.size]) +
                          1);
}

void DrawTextAt(GraphicsContext& ctx, Point where, std::string_view text) {
  GraphicsLibrary& g = ctx.graphics;
  TextPlacement at{g.textStyle.direction == TextDirection::kVertical, where.x, where.y,
                   TextPixelWidth(ctx, text), TextPixelHeight(ctx, text)};
  uint8_t value = PixelValue(g, g.drawColour);
  const StrokedFontData* font = FontFor(g);
  RecordText(g, at, where, text, value);
  if (font == nullptr) {
    DrawBitmapText(g, at, value, text, g.textStyle.size);
  } else {
    DrawStrokedText(g, *font, at, value, text, kQuartersBySize[g.textStyle.size]);
  }
}

}  // namespace spokepad
