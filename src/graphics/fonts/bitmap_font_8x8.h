// The 8x8 bitmap font (font 0): one byte a row, the leftmost pixel in bit 7.
// The graphics library draws with it, and a display that redraws small texts
// (a pixel picture scaled down) uses the very same glyphs, so that a text
// looks the same in every form of a picture.
#pragma once
#include <cstdint>

namespace spokepad {

inline constexpr int kFirstBitmapChar = 32;
inline constexpr int kLastBitmapChar = 126;
inline constexpr int kBitmapGlyphCount = kLastBitmapChar - kFirstBitmapChar + 1;

// Row 0 is the top; 0 for characters the font lacks.
uint8_t BitmapGlyphRow(unsigned char c, int row);
bool HasBitmapGlyph(unsigned char c);

}  // namespace spokepad
