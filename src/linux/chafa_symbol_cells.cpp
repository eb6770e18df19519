#include "linux/chafa_symbol_cells.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "linux/chafa_library.h"
#include "platform/pc_palette.h"
#include "platform/runtime_error.h"
#include "terminal/colour_mapping.h"
#include "terminal/symbol_picture_encoder.h"

namespace spokepad {

namespace {

// libchafa reads a cell as 8x8 pixels: a sub-cell is a 4x4 block of them,
// so the image needs no resampling and every cell is an exact 2x2 pattern.
constexpr int kCellPixels = 8;
constexpr int kSubCellPixels = kCellPixels / 2;
// Exact patterns need no search among many candidates.
constexpr float kWorkFactor = 0.2f;
// The canvas of patterns is this many cells wide.
constexpr int kPatternsPerRow = 64;
constexpr uint8_t kSubCellBits[4] = {quadrant::kUpperLeft, quadrant::kUpperRight,
                                     quadrant::kLowerLeft, quadrant::kLowerRight};

ChafaCanvasMode CanvasModeOf(SymbolColours colours) {
  switch (colours) {
    case SymbolColours::Exact:
      return CHAFA_CANVAS_MODE_TRUECOLOR;
    case SymbolColours::Sixteen:
      return CHAFA_CANVAS_MODE_INDEXED_16;
    case SymbolColours::Eight:
      // Sixteen foregrounds (bright ones by bold) on eight backgrounds: what
      // an eight-colour terminal shows, so libchafa puts the bright colour
      // of a cell in front.
      return CHAFA_CANVAS_MODE_INDEXED_16_8;
    default:
      return CHAFA_CANVAS_MODE_FGBG;
  }
}

int32_t Packed(const Rgb& c) {
  return (int32_t{c.r} << 16) | (int32_t{c.g} << 8) | int32_t{c.b};
}

// The colours a prepared block cell shows: one, or two.
struct Present {
  std::array<uint8_t, 2> colour{};
  int count = 0;
  void Add(uint8_t c) {
    for (int i = 0; i < count; ++i) {
      if (colour[i] == c) return;
    }
    colour[count++] = c;
  }
};

Present PresentIn(const SymbolCell& cell) {
  Present present;
  if (cell.mask != 0) present.Add(cell.fg);
  if (cell.mask != 15) present.Add(cell.bg);
  return present;
}

std::optional<uint8_t> MaskOfGlyph(gunichar ch) {
  for (uint8_t mask = 0; mask < 16; ++mask) {
    if (BlockGlyphOfMask(mask) == ch) return mask;
  }
  return std::nullopt;
}

int DistanceSquared(const Rgb& a, int32_t packed) {
  const int r = ((packed >> 16) & 0xFF) - a.r;
  const int g = ((packed >> 8) & 0xFF) - a.g;
  const int b = (packed & 0xFF) - a.b;
  return r * r + g * g + b * b;
}

// Which of the cell's PC colours libchafa chose for one side: in truecolor
// the colour itself; in the indexed modes the terminal colour it stands for,
// or on an eight-colour background its dark partner; failing those the
// nearest of the cell's colours to what libchafa reports.
std::optional<uint8_t> PcColourOf(int32_t raw, int32_t rgb, const Present& present,
                                  SymbolColours colours) {
  for (int i = 0; i < present.count; ++i) {
    const uint8_t pc = present.colour[i];
    const int32_t expected = colours == SymbolColours::Exact
                                 ? Packed(kPcColours[pc])
                                 : CursesColourOfPc(pc, ColourDepth::Sixteen);
    if (raw == expected) return pc;
  }
  if (colours != SymbolColours::Exact) {
    for (int i = 0; i < present.count; ++i) {
      const uint8_t pc = present.colour[i];
      if (raw == CursesColourOfPc(pc, ColourDepth::Eight)) return pc;
    }
  }
  if (rgb < 0 || present.count == 0) return std::nullopt;
  uint8_t best = present.colour[0];
  for (int i = 1; i < present.count; ++i) {
    if (DistanceSquared(kPcColours[present.colour[i]], rgb) <
        DistanceSquared(kPcColours[best], rgb))
      best = present.colour[i];
  }
  return best;
}

bool IsPictureBlock(const SymbolPicture& p, int col, int row) {
  const int c = p.picture.col + col;
  const int r = p.picture.row + row;
  return c >= 0 && r >= 0 && c < p.cols && r < p.rows && p.At(c, r).text == 0;
}

// The distinct patterns among the picture's block cells: libchafa decides a
// cell from its own pixels alone (no dithering, no preprocessing), so each
// pattern needs deciding once, however many cells show it; a chart has some
// hundreds of patterns over many thousands of cells.
struct Patterns {
  std::vector<SymbolCell> cells;  // one of each pattern
  std::vector<int> of;            // for each cell of the picture area: its pattern, or -1
};

uint32_t KeyOf(const SymbolCell& cell) {
  return uint32_t{cell.mask} | uint32_t{cell.fg} << 4 | uint32_t{cell.bg} << 8;
}

Patterns PatternsOf(const SymbolPicture& p) {
  Patterns patterns;
  patterns.of.assign(p.cells.size(), -1);
  std::vector<int> index(1 << 12, -1);
  for (int row = 0; row < p.picture.rows; ++row) {
    for (int col = 0; col < p.picture.cols; ++col) {
      if (!IsPictureBlock(p, col, row)) continue;
      const size_t i = static_cast<size_t>(p.picture.row + row) * p.cols + p.picture.col + col;
      const SymbolCell& cell = p.cells[i];
      int& known = index[KeyOf(cell) & 0xFFF];
      if (known < 0) {
        known = static_cast<int>(patterns.cells.size());
        patterns.cells.push_back(cell);
      }
      patterns.of[i] = known;
    }
  }
  return patterns;
}

// The patterns blown up to libchafa's pixels, `cols` to a row: sub-cells in
// their PC colours, or lit white and unlit black for a terminal without
// colours.
std::vector<uint8_t> ImageOf(const std::vector<SymbolCell>& cells, int cols, int rows,
                             SymbolColours colours) {
  const int width = cols * kCellPixels;
  const int height = rows * kCellPixels;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
  for (size_t k = 0; k < cells.size(); ++k) {
    const SymbolCell& cell = cells[k];
    const int col = static_cast<int>(k) % cols;
    const int row = static_cast<int>(k) / cols;
    for (int sub = 0; sub < 4; ++sub) {
      uint8_t pc = (cell.mask & kSubCellBits[sub]) != 0 ? cell.fg : cell.bg;
      if (colours == SymbolColours::Monochrome && pc != 0) pc = 15;
      const Rgb& c = kPcColours[pc & 15];
      const int x0 = col * kCellPixels + (sub % 2) * kSubCellPixels;
      const int y0 = row * kCellPixels + (sub / 2) * kSubCellPixels;
      for (int y = y0; y < y0 + kSubCellPixels; ++y) {
        uint8_t* px = &rgba[(static_cast<size_t>(y) * width + x0) * 4];
        for (int x = 0; x < kSubCellPixels; ++x, px += 4) {
          px[0] = c.r;
          px[1] = c.g;
          px[2] = c.b;
          px[3] = 0xFF;
        }
      }
    }
  }
  return rgba;
}

// The cell libchafa made, in PC colours; the prepared one where libchafa
// answered with something an exact 2x2 pattern never needs.
SymbolCell ReadBack(const ChafaLibrary& lib, ChafaCanvas* canvas, int col, int row,
                    const SymbolCell& prepared, SymbolColours colours) {
  const std::optional<uint8_t> mask = MaskOfGlyph(lib.canvas_get_char_at(canvas, col, row));
  if (!mask) return prepared;
  if (colours == SymbolColours::Monochrome) {
    // The glyph is the lit sub-cells, lit white as libchafa saw them.
    constexpr uint8_t kLit = 15;
    if (*mask == 0) return SymbolCell{};
    return *mask == 15 ? SymbolCell{0, kLit, kLit, 0} : SymbolCell{*mask, kLit, 0, 0};
  }
  const Present present = PresentIn(prepared);
  gint rawFg = 0, rawBg = 0, rgbFg = 0, rgbBg = 0;
  lib.canvas_get_raw_colors_at(canvas, col, row, &rawFg, &rawBg);
  lib.canvas_get_colors_at(canvas, col, row, &rgbFg, &rgbBg);
  // A blank's foreground and a full block's background show nowhere.
  if (*mask == 0 || *mask == 15) {
    const std::optional<uint8_t> only = *mask == 0 ? PcColourOf(rawBg, rgbBg, present, colours)
                                                   : PcColourOf(rawFg, rgbFg, present, colours);
    return only ? SymbolCell{0, *only, *only, 0} : prepared;
  }
  const std::optional<uint8_t> fg = PcColourOf(rawFg, rgbFg, present, colours);
  const std::optional<uint8_t> bg = PcColourOf(rawBg, rgbBg, present, colours);
  if (!fg || !bg) return prepared;
  if (*fg == *bg) return SymbolCell{0, *fg, *fg, 0};
  return SymbolCell{*mask, *fg, *bg, 0};
}

uint8_t SubCellColour(const SymbolCell& cell, int sub) {
  return (cell.mask & kSubCellBits[sub]) != 0 ? cell.fg : cell.bg;
}

// On eight backgrounds two bright colours cannot both show, and libchafa may
// then give a cell one colour: a thin line over a bright fill would vanish.
// The prepared cell keeps it (its bright foreground shown bold).
bool ShowsEverySubCell(const SymbolCell& drawn, const SymbolCell& prepared) {
  for (int sub = 0; sub < 4; ++sub) {
    if (SubCellColour(drawn, sub) != SubCellColour(prepared, sub)) return false;
  }
  return true;
}

}  // namespace

void LimitChafaThreads() {
  // Without the library there are no threads to limit; the drawer that needs
  // it says so when it is made.
  auto opened = OpenChafaLibrary(kChafaLibraryFile);
  if (const auto* lib = std::get_if<ChafaLibrary>(&opened)) lib->set_n_threads(kChafaThreads);
}

struct ChafaSymbolCells::SymbolMap {
  ChafaLibrary lib;
  ChafaSymbolMap* map = nullptr;
  ~SymbolMap() {
    if (map != nullptr) lib.symbol_map_unref(map);
  }
};

ChafaSymbolCells::ChafaSymbolCells(const char* libraryName)
    : symbols_(std::make_unique<SymbolMap>()) {
  auto opened = OpenChafaLibrary(libraryName);
  if (const auto* problem = std::get_if<std::string>(&opened))
    throw DeviceFailure(rte::kDeviceWriteFault, "the picture display", *problem);
  symbols_->lib = std::get<ChafaLibrary>(opened);
  const ChafaLibrary& lib = symbols_->lib;
  symbols_->map = lib.symbol_map_new();
  // Half and quarter blocks need no special font and keep a chart's colours
  // whole; the other block elements never fit a 2x2 pattern better.
  if (!lib.symbol_map_apply_selectors(symbols_->map, "block+space", nullptr)) {
    throw DeviceFailure(rte::kDeviceWriteFault, "the picture display",
                        "libchafa does not know the block symbols");
  }
}

ChafaSymbolCells::~ChafaSymbolCells() = default;

SymbolPicture ChafaSymbolCells::Draw(const SymbolPicture& prepared, SymbolColours colours) const {
  const ChafaLibrary& lib = symbols_->lib;
  SymbolPicture drawn = prepared;
  const PictureLayout& layout = prepared.picture;
  if (layout.cols <= 0 || layout.rows <= 0) return drawn;
  const Patterns patterns = PatternsOf(prepared);
  if (patterns.cells.empty()) return drawn;
  const int count = static_cast<int>(patterns.cells.size());
  const int cols = std::min(count, kPatternsPerRow);
  const int rows = (count + cols - 1) / cols;

  ChafaCanvasConfig* config = lib.canvas_config_new();
  lib.canvas_config_set_geometry(config, cols, rows);
  lib.canvas_config_set_canvas_mode(config, CanvasModeOf(colours));
  lib.canvas_config_set_symbol_map(config, symbols_->map);
  lib.canvas_config_set_work_factor(config, kWorkFactor);
  lib.canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  lib.canvas_config_set_preprocessing_enabled(config, FALSE);
  ChafaCanvas* canvas = lib.canvas_new(config);
  lib.canvas_config_unref(config);

  const std::vector<uint8_t> image = ImageOf(patterns.cells, cols, rows, colours);
  const int width = cols * kCellPixels;
  lib.canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, image.data(), width,
                             rows * kCellPixels, width * 4);
  std::vector<SymbolCell> decided(patterns.cells.size());
  std::vector<bool> keep(patterns.cells.size());
  for (int k = 0; k < count; ++k) {
    const SymbolCell& cell = patterns.cells[static_cast<size_t>(k)];
    decided[static_cast<size_t>(k)] = ReadBack(lib, canvas, k % cols, k / cols, cell, colours);
    keep[static_cast<size_t>(k)] = colours == SymbolColours::Monochrome ||
                                   ShowsEverySubCell(decided[static_cast<size_t>(k)], cell);
  }
  lib.canvas_unref(canvas);
  for (size_t i = 0; i < patterns.of.size(); ++i) {
    const int k = patterns.of[i];
    if (k >= 0 && keep[static_cast<size_t>(k)]) drawn.cells[i] = decided[static_cast<size_t>(k)];
  }
  return drawn;
}

}  // namespace spokepad
