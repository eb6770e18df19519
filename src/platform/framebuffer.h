// An indexed picture: one PC colour number (0-15) per pixel.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace spokepad {

struct Framebuffer {
  int width = 0;
  int height = 0;
  // True for the two-colour adapters (CGA high resolution, Hercules): pixel
  // values are then 0 (black) or anything else (lit, shown white).
  bool twoColour = false;
  std::vector<uint8_t> pixels;  // row-major, width * height

  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void Set(int x, int y, uint8_t colour) {
    if (Contains(x, y)) pixels[static_cast<size_t>(y) * width + x] = colour;
  }
};

}  // namespace spokepad
