#include "linux/chafa_picture_encoder.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "linux/pixel_picture.h"
#include "platform/pc_colours.h"

namespace spokepad {

namespace {

// Cells whose size the terminal keeps to itself are taken as this size,
// the most common one; symbol cells as twice as tall as wide.
constexpr int kAssumedCellWidth = 10;
constexpr int kAssumedCellHeight = 20;
constexpr int kSixelBand = 6;  // sixel images are drawn in bands of six rows
// chafa's own grid per cell for symbols: four by four pixels per sub-cell.
constexpr int kSymbolCellPixels = 8;
constexpr int kSubCellsPerCell = 2;
constexpr int kChafaThreads = 2;

int RoundedRatio(long long num, long long den) {
  return static_cast<int>((2 * num + den) / (2 * den));
}

std::string CursorTo(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

struct ChafaUnref {
  void operator()(ChafaCanvasConfig* c) const { chafa_canvas_config_unref(c); }
  void operator()(ChafaCanvas* c) const { chafa_canvas_unref(c); }
};

void PutRgba(std::vector<uint8_t>& rgba, size_t index, uint8_t pcColour) {
  const Rgb& c = kPcColours[pcColour & 15];
  rgba[4 * index] = c.r;
  rgba[4 * index + 1] = c.g;
  rgba[4 * index + 2] = c.b;
  rgba[4 * index + 3] = 255;
}

}  // namespace

struct ChafaPictureEncoder::Chafa {
  ChafaTermInfo* termInfo = nullptr;
  ChafaSymbolMap* symbols = nullptr;
};

ChafaPictureEncoder::ChafaPictureEncoder() : chafa_(std::make_unique<Chafa>()) {
  // Left to itself libchafa starts a thread per core for every picture, and
  // on a many-core machine starting them costs more than the work they share.
  chafa_set_n_threads(kChafaThreads);
  ChafaTermDb* db = chafa_term_db_get_default();
  gchar** environment = g_get_environ();
  chafa_->termInfo = chafa_term_db_detect(db, environment);
  g_strfreev(environment);
  // The environment rarely names a pixel-capable terminal (xterm's sixels
  // pass for plain xterm); the fall-back sequences make every form printable.
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
  chafa_term_info_supplement(chafa_->termInfo, fallback);
  chafa_term_info_unref(fallback);
  chafa_->symbols = chafa_symbol_map_new();
  chafa_symbol_map_apply_selectors(chafa_->symbols, "space+solid+half+quad", nullptr);
}

ChafaPictureEncoder::~ChafaPictureEncoder() {
  chafa_symbol_map_unref(chafa_->symbols);
  chafa_term_info_unref(chafa_->termInfo);
}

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

std::string ChafaPictureEncoder::Encode(const Framebuffer& frame, PictureForm form,
                                        const PictureArea& area, SymbolColours colours) const {
  const PictureLayout layout = LayOutPicture(form, area);
  if (layout.cols == 0 || frame.width <= 0 || frame.height <= 0) return {};
  if (form == PictureForm::Sixel || form == PictureForm::Kitty) {
    return EncodePixelPicture(frame, form, layout);
  }

  // The image handed to chafa has exactly the canvas's pixel size, so chafa
  // never resamples it (resampling blurs one-pixel lines into the black).
  const int subCols = layout.cols * kSubCellsPerCell;
  const int subRows = layout.rows * kSubCellsPerCell;
  const std::vector<uint8_t> cells = ReduceToSubCells(frame, subCols, subRows);
  const int block = kSymbolCellPixels / kSubCellsPerCell;
  const int width = layout.cols * kSymbolCellPixels;
  const int height = layout.rows * kSymbolCellPixels;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      PutRgba(rgba, static_cast<size_t>(y) * width + x,
              cells[static_cast<size_t>(y / block) * subCols + x / block]);
    }
  }

  std::unique_ptr<ChafaCanvasConfig, ChafaUnref> config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), layout.cols, layout.rows);
  chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config.get(), FALSE);
  chafa_canvas_config_set_cell_geometry(config.get(), kSymbolCellPixels, kSymbolCellPixels);
  chafa_canvas_config_set_pixel_mode(config.get(), CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_symbol_map(config.get(), chafa_->symbols);
  chafa_canvas_config_set_work_factor(config.get(), 0.5f);
  chafa_canvas_config_set_canvas_mode(
      config.get(), colours == SymbolColours::Sixteen ? CHAFA_CANVAS_MODE_INDEXED_16
                    : colours == SymbolColours::Eight ? CHAFA_CANVAS_MODE_INDEXED_16_8
                                                      : CHAFA_CANVAS_MODE_FGBG_BGFG);
  std::unique_ptr<ChafaCanvas, ChafaUnref> canvas(chafa_canvas_new(config.get()));
  if (!canvas) throw std::runtime_error("libchafa could not make a canvas");
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width,
                               height, width * 4);
  GString* printed = chafa_canvas_print(canvas.get(), chafa_->termInfo);
  std::string_view text(printed->str, printed->len);

  // Row by row, each placed by itself: no line feed can scroll the screen.
  std::string out;
  out.reserve(text.size() + static_cast<size_t>(layout.rows) * 12);
  int row = 0;
  while (!text.empty() && row < layout.rows) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    out += CursorTo(layout.row + row, layout.col);
    out += line;
    ++row;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  out += "\x1b[0m";
  g_string_free(printed, TRUE);
  return out;
}

}  // namespace spokepad
