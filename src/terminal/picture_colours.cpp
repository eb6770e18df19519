/*
 * Scales a frame to a wanted grid of PC colour numbers, stored row by row, using whole-number
 * proportions to find the source pixels. PictureColours copies single pixels when neither side
 * shrinks and otherwise leaves the work to ReduceToSubCells, which counts colours over patches.
 * Both pass each pixel through ShownColour and give all black for an empty frame.
 */
#include "terminal/picture_colours.h"

#include <algorithm>
#include <array>

#include "platform/pc_palette.h"

namespace spokepad {

std::vector<uint8_t> ReduceToSubCells(const Framebuffer& frame, int subCols, int subRows) {
  std::vector<uint8_t> cells(static_cast<size_t>(subCols) * subRows, 0);
  if (frame.width <= 0 || frame.height <= 0) return cells;
  for (int sy = 0; sy < subRows; ++sy) {
    // Multiplied as long long so that large sizes cannot overflow. One patch ends where the next
    // begins: 200 rows into 48 gives sub-row 1 the rows 4 to 7.
    const int y0 = static_cast<int>(static_cast<long long>(sy) * frame.height / subRows);
    // At least one row, even where the grid is finer than the frame and both bounds round to the
    // same row.
    const int y1 =
        std::max(y0 + 1, static_cast<int>(static_cast<long long>(sy + 1) * frame.height / subRows));
    for (int sx = 0; sx < subCols; ++sx) {
      const int x0 = static_cast<int>(static_cast<long long>(sx) * frame.width / subCols);
      const int x1 = std::max(
          x0 + 1, static_cast<int>(static_cast<long long>(sx + 1) * frame.width / subCols));
      std::array<int, 16> counts{};
      for (int y = y0; y < y1 && y < frame.height; ++y) {
        for (int x = x0; x < x1 && x < frame.width; ++x)
          ++counts[ShownColour(frame, frame.At(x, y))];
      }
      int best = 0;
      for (int c = 1; c < 16; ++c) {
        // Black wins only when no other colour occurs, so one lit pixel among many black ones
        // decides the cell. On a tie the lower colour number stays.
        if (counts[c] > 0 && (best == 0 || counts[c] > counts[best])) best = c;
      }
      cells[static_cast<size_t>(sy) * subCols + sx] = static_cast<uint8_t>(best);
    }
  }
  return cells;
}

std::vector<uint8_t> PictureColours(const Framebuffer& frame, int width, int height) {
  // Smaller than the frame: each picture pixel stands for a patch of the
  // frame and takes its commonest colour other than black, so no line of one
  // pixel falls between the rows or columns kept.
  if (width < frame.width || height < frame.height) return ReduceToSubCells(frame, width, height);
  std::vector<uint8_t> colours(static_cast<size_t>(width) * height, 0);
  if (frame.width <= 0 || frame.height <= 0) return colours;
  // The source column is the same for every row, so it is worked out once; from 320 to 640 wide, x
  // = 5 reads column 2.
  std::vector<int> sourceX(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    sourceX[x] = static_cast<int>(static_cast<long long>(x) * frame.width / width);
  }
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y) * frame.height / height);
    for (int x = 0; x < width; ++x) {
      colours[static_cast<size_t>(y) * width + x] = ShownColour(frame, frame.At(sourceX[x], sy));
    }
  }
  return colours;
}

}  // namespace spokepad
