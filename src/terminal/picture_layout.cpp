#include "terminal/picture_layout.h"

#include <algorithm>

namespace spokepad {

namespace {

// Cells whose size the terminal keeps to itself are taken as this size,
// the most common one; symbol cells as twice as tall as wide.
constexpr int kAssumedCellWidth = 10;
constexpr int kAssumedCellHeight = 20;
constexpr int kSixelBand = 6;  // sixel images are drawn in bands of six rows
constexpr int kSubCellsPerCell = 2;

}  // namespace

PictureLayout LayOutPicture(PictureForm form, const PictureArea& area) {
  PictureLayout layout;
  if (form == PictureForm::None || area.cols <= 0 || area.rows <= 0) return layout;
  const bool pixels = form == PictureForm::Sixel || form == PictureForm::Kitty;
  const bool known = area.cellWidth > 0 && area.cellHeight > 0;
  const int cw = known ? area.cellWidth : kAssumedCellWidth;
  const int ch = known ? area.cellHeight : kAssumedCellHeight;

  int colsLimit = area.cols;
  int rowsLimit = area.rows;
  if (pixels && area.maxPixelWidth > 0) colsLimit = std::min(colsLimit, area.maxPixelWidth / cw);
  if (pixels && area.maxPixelHeight > 0) rowsLimit = std::min(rowsLimit, area.maxPixelHeight / ch);
  colsLimit = std::max(colsLimit, 1);
  rowsLimit = std::max(rowsLimit, 1);

  int rows = rowsLimit;
  int cols = colsLimit;
  if (!pixels) {
    // Width : height = 4 : 3 on the glass. Pixel images take every cell
    // allowed instead and place the picture inside themselves, to the pixel.
    cols = RoundedRatio(4LL * rows * ch, 3LL * cw);
    if (cols > colsLimit) {
      cols = colsLimit;
      rows = std::clamp(RoundedRatio(3LL * cols * cw, 4LL * ch), 1, rowsLimit);
    }
    cols = std::max(cols, 1);
  }
  layout.cols = cols;
  layout.rows = rows;
  layout.col = (area.cols - cols) / 2;
  layout.row = (area.rows - rows) / 2;
  layout.cellWidth = cw;
  layout.cellHeight = ch;
  if (pixels) {
    layout.pixelWidth = cols * cw;
    layout.pixelHeight = rows * ch;
    if (form == PictureForm::Sixel) {
      // Whole bands only: a terminal may round a last part band up to six
      // rows, which could reach the row kept free below the picture.
      layout.pixelHeight =
          std::max(kSixelBand, layout.pixelHeight - layout.pixelHeight % kSixelBand);
    }
  } else {
    layout.pixelWidth = cols * kSubCellsPerCell;
    layout.pixelHeight = rows * kSubCellsPerCell;
  }
  return layout;
}

}  // namespace spokepad
