// Reads a sixel image back into pixels, strictly: a test decoder that
// refuses what a careful terminal might merely tolerate (painting outside the
// declared size, an undefined colour, unknown bytes).
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace spokepad::test {

struct DecodedSixel {
  int width = 0;  // as the raster attributes declare
  int height = 0;
  std::map<int, std::array<int, 3>> palette;  // register -> red, green, blue in percent
  int definitions = 0;                        // colour definitions seen, repeats counted
  std::vector<int> registers;                 // per pixel, row by row; -1 unpainted
  std::string error;                          // empty when the image was sound

  int At(int x, int y) const { return registers[static_cast<size_t>(y) * width + x]; }
};

// `bytes` holds one image, from its ESC P to its ESC backslash; anything
// before the ESC P is skipped.
DecodedSixel DecodeSixel(std::string_view bytes);

}  // namespace spokepad::test
