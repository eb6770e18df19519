// Where a picture goes among the terminal's cells. The picture keeps the 4:3
// shape of the PC's screen whatever the mode's pixel count.
#pragma once

#include "terminal/picture_form.h"

namespace spokepad {

// The cells a picture may cover and what the terminal told about them.
struct PictureArea {
  int cols = 80;
  int rows = 24;
  int cellWidth = 0;  // pixels; 0 when unknown
  int cellHeight = 0;
  int maxPixelWidth = 0;  // the largest image the terminal draws; 0 for no limit
  int maxPixelHeight = 0;
};

// Where the picture goes: cells from 0, and the image's own pixel size for
// the pixel forms (for symbols, two sub-cells each way per cell). A pixel
// image takes every cell the area and the terminal's image limit allow and
// places the picture inside itself.
struct PictureLayout {
  int col = 0;
  int row = 0;
  int cols = 0;
  int rows = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  int cellWidth = 0;  // the cell size the layout was made for
  int cellHeight = 0;
};

PictureLayout LayOutPicture(PictureForm form, const PictureArea& area);

// num / den rounded to the nearest whole number (both above 0), as the
// layouts keep the picture's 4:3 shape.
inline int RoundedRatio(long long num, long long den) {
  return static_cast<int>((2 * num + den) / (2 * den));
}

}  // namespace spokepad
