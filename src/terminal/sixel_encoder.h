// Sixel pixels straight from PC colour numbers: the palette holds only the
// colours the picture uses, each as near the PC colour as sixel's whole
// percents allow, and every pixel is painted, none left to the terminal's
// own background.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc_palette.h"

namespace spokepad {

// A PC colour channel (0-255) as the whole percent sixel colours are given in.
int SixelPercent(uint8_t channel);

// The whole DCS ... ST string of an image of width x height pixels, each a
// PC colour number 0-15, row by row. Empty for an empty image.
std::string EncodeSixel(const std::vector<uint8_t>& colours, int width, int height);

}  // namespace spokepad
