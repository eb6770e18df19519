// A frame brought to the pixel count of a picture, each picture pixel one PC
// colour number.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

namespace spokepad {

// Each pixel of the grid takes the colour (a PC colour number) found most
// often among the frame's pixels it stands for other than black, black when
// it has none; thin lines so stay one pixel thick instead of fading.
std::vector<uint8_t> ReduceToSubCells(const Framebuffer& frame, int subCols, int subRows);

// The PC colour of each pixel of a picture of width x height made from the
// frame: as large or larger, the nearest pixel; smaller, as ReduceToSubCells.
std::vector<uint8_t> PictureColours(const Framebuffer& frame, int width, int height);

}  // namespace spokepad
