// Kitty's graphics protocol with the picture as a PNG of the PC's sixteen
// colours (packed by linux/palette_png.h, zlib's work): only the picture
// itself is sent, its black
// surround being black cells already, so an enlarged chart costs a few
// kilobytes and a millisecond or two.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spokepad {

// Packs width x height PC colour numbers, row by row, into a PNG.
using PalettePngPacker = std::string (*)(const std::vector<uint8_t>& colours, int width,
                                         int height);

// A picture of width x height pixels, each a PC colour number 0-15, shown
// at its own size from the cursor's cell on, `offsetX` and `offsetY` pixels
// into that cell. Quiet (no replies that would arrive as keys), and the
// cursor stays where it is, so nothing can scroll.
std::string EncodeKitty(const std::vector<uint8_t>& colours, int width, int height, int offsetX,
                        int offsetY, PalettePngPacker packPng);

}  // namespace spokepad
