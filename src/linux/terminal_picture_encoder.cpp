#include "linux/terminal_picture_encoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "linux/chafa_symbol_cells.h"
#include "linux/pixel_picture.h"
#include "linux/symbol_picture.h"
#include "linux/symbol_picture_encoder.h"
#include "platform/pc_colours.h"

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

std::vector<uint8_t> ReduceToSubCells(const Framebuffer& frame, int subCols, int subRows) {
  std::vector<uint8_t> cells(static_cast<size_t>(subCols) * subRows, 0);
  if (frame.width <= 0 || frame.height <= 0) return cells;
  for (int sy = 0; sy < subRows; ++sy) {
    const int y0 = static_cast<int>(static_cast<long long>(sy) * frame.height / subRows);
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

TerminalPictureEncoder::TerminalPictureEncoder() : symbols_(std::make_unique<ChafaSymbolCells>()) {}

TerminalPictureEncoder::~TerminalPictureEncoder() = default;

std::string TerminalPictureEncoder::Encode(const Framebuffer& frame, PictureForm form,
                                           const PictureArea& area, SymbolColours colours) const {
  if (form == PictureForm::Symbols) {
    return EncodeSymbolPicture(symbols_->Draw(BuildSymbolPicture(frame, area), colours), colours);
  }
  const PictureLayout layout = LayOutPicture(form, area);
  if (layout.cols == 0 || frame.width <= 0 || frame.height <= 0) return {};
  return EncodePixelPicture(frame, form, layout);
}

}  // namespace spokepad
