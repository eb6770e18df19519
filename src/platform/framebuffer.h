// An indexed picture: one PC colour number (0-15) per pixel, with a record
// of the texts drawn on it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace spokepad {

// A text as the graphics library drew it. A display that cannot show small
// glyphs legibly (terminal symbols, a picture scaled down) shows the text from
// this record instead of its pixels.
struct DrawnText {
  std::string text;
  int x = 0;  // where the text was asked for
  int y = 0;
  int font = 0;        // 0 the 8x8 bitmap font, else a stroked font's number
  int direction = 0;   // 0 horizontal; 1 vertical, reading upwards
  int size = 1;        // magnification
  uint8_t colour = 0;  // the framebuffer value its pixels were drawn in
  // The box the text's pixels lie in, inclusive and before clipping to the
  // frame. With the 8x8 font each character fills a square of 8 x size
  // pixels: horizontal text runs left to right from `left`; vertical text
  // runs upwards from `bottom`, each glyph turned a quarter left.
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;
  bool operator==(const DrawnText&) const = default;
};

struct Framebuffer {
  int width = 0;
  int height = 0;
  // True for the two-colour adapters (CGA high resolution, Hercules): pixel
  // values are then 0 (black) or anything else (lit, shown white).
  bool twoColour = false;
  std::vector<uint8_t> pixels;   // row-major, width * height
  std::vector<DrawnText> texts;  // in the order drawn

  // A cleared frame: every pixel black, no text on it.
  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    texts.clear();
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void Set(int x, int y, uint8_t colour) {
    if (Contains(x, y)) pixels[static_cast<size_t>(y) * width + x] = colour;
  }
};

}  // namespace spokepad
