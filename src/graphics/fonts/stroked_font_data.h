// A stroked font as compiled into the program: for each printable ASCII
// character a list of pen strokes on a small integer grid (y downwards).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace spokepad {

inline constexpr int kFirstStrokedChar = 32;
inline constexpr int kLastStrokedChar = 126;
inline constexpr int kStrokedGlyphCount = kLastStrokedChar - kFirstStrokedChar + 1;

struct StrokePoint {
  int8_t x = 0;
  int8_t y = 0;
};
// A point with this x lifts the pen: the next point starts a new stroke.
inline constexpr int8_t kPenUp = INT8_MIN;

struct StrokedGlyph {
  int8_t left = 0;  // the glyph's extent: its advance is right - left
  int8_t right = 0;
  uint16_t first = 0;  // index of its first point in the font's point list
  uint16_t count = 0;
};

struct StrokedFontData {
  std::string_view name;
  // Where the strokes come from, with the acknowledgement their licence asks
  // to travel with them.
  std::string_view origin;
  // Grid rows of the top of the tallest glyph and of the lowest descender:
  // the text box of a line of this font.
  int top = 0;
  int bottom = 0;
  std::span<const StrokedGlyph> glyphs;  // kStrokedGlyphCount, from kFirstStrokedChar
  std::span<const StrokePoint> points;
};

// The three faces held in the program (generated at build time).
const StrokedFontData& TriplexFontData();
const StrokedFontData& SansSerifFontData();
const StrokedFontData& GothicFontData();

}  // namespace spokepad
