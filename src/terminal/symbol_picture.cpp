#include "terminal/symbol_picture.h"

#include <algorithm>
#include <array>

#include "platform/pc_charset.h"
#include "platform/pc_palette.h"

namespace spokepad {

namespace {

constexpr int kSubCellsPerCell = 2;
constexpr int kBitmapGlyph = 8;
// Texts may make the picture smaller to fit, down to this share of its rows;
// below it the picture keeps its size and the texts that do not fit are left out.
constexpr int kLeastRowsShare = 3;  // two rows in three

// The cell (from 0) of `cells` across `pixels` that pixel p falls in.
int CellOf(int64_t p, int pixels, int cells) {
  const int64_t scaled = p * cells;
  return static_cast<int>(scaled >= 0 ? scaled / pixels : -((-scaled + pixels - 1) / pixels));
}

// The cell row (from 0) of `rows` whose sub-cells hold pixel row y (0 and
// up) in the reduction, whose sub-cell rows begin at whole pixels: where a
// line drawn at y shows.
int CellRowOfPixelRow(int64_t y, int height, int rows) {
  const int64_t subRows = int64_t(kSubCellsPerCell) * rows;
  const int64_t subRow = ((y + 1) * subRows - 1) / height;
  return static_cast<int>(subRow / kSubCellsPerCell);
}

// Texts of the 8x8 font, whole on the screen: one the screen's edge cut
// showed only in part, so it stays the pixels it left. Stroked texts (the
// titles) are shown as characters wherever they touch the screen: their
// strokes at a cell's size cannot be read.
bool IsShownAsCharacters(const Framebuffer& frame, const DrawnText& t) {
  if (t.text.find_first_not_of(' ') == std::string::npos) return false;
  if (t.font != 0) {
    return t.right >= 0 && t.bottom >= 0 && t.left < frame.width && t.top < frame.height;
  }
  return t.left >= 0 && t.top >= 0 && t.right < frame.width && t.bottom < frame.height;
}

// A stroked title written in pieces, each where the one before it ends ("Report
// for ", the owner, " for ", the month), reads as one text.
bool ContinuesStroked(const DrawnText& before, const DrawnText& t) {
  return before.font != 0 && t.font == before.font && t.size == before.size && t.direction == 0 &&
         before.direction == 0 && t.colour == before.colour && t.top == before.top &&
         t.bottom == before.bottom && t.left >= before.right && t.left <= before.right + 1;
}

// One text as the symbol form shows it: an 8x8 text alone, or a stroked one
// with the pieces that continue it.
struct TextRun {
  DrawnText box;  // the text of all pieces, the box around them all
  bool stroked = false;
};

std::vector<TextRun> RunsOfTexts(const Framebuffer& frame) {
  std::vector<TextRun> runs;
  for (const DrawnText& t : frame.texts) {
    if (!IsShownAsCharacters(frame, t)) continue;
    if (!runs.empty() && ContinuesStroked(runs.back().box, t)) {
      DrawnText& box = runs.back().box;
      box.text += t.text;
      box.right = t.right;
      continue;
    }
    runs.push_back({t, t.font != 0});
  }
  return runs;
}

struct PlacedChar {
  int col = 0;  // from the picture's top left cell
  int row = 0;
  char32_t ch = 0;
};

struct PlacedText {
  std::vector<PlacedChar> chars;
  uint8_t colour = 0;
  bool bold = false;
};

// Whether a horizontal text was centred on the screen (to the pixel the
// centring's truncation leaves).
bool IsCentred(const Framebuffer& frame, const DrawnText& t) {
  const int64_t twiceMiddle = t.left + t.right + 1;
  return twiceMiddle >= frame.width - 3 && twiceMiddle <= frame.width + 1;
}

// A cell is wider than a glyph or narrower, so a text's characters cannot
// each lie on their own glyph's cell; the run is anchored where it meets the
// plot. Horizontal texts of the 8x8 font run along the row of their top
// pixels (a scale label is written at the height of its line, so it reads on
// that line's row) and end on the cell of their last glyph, so right-aligned
// numbers stay aligned and reach no further right than their pixels.
// Vertical ones read down the column of their middle from the cell of their
// topmost glyph, reaching no higher than their pixels. A stroked text runs
// along the row of its middle, centred where it was centred and from the
// cell of its left edge otherwise, in bold. Blanks take no cell: the picture
// shows there.
PlacedText PlaceText(const Framebuffer& frame, const TextRun& run, int cols, int rows) {
  const DrawnText& t = run.box;
  PlacedText placed;
  placed.colour = ShownColour(frame, t.colour);
  placed.bold = run.stroked;
  const int64_t glyph = int64_t(kBitmapGlyph) * t.size;
  const int64_t count = static_cast<int64_t>(t.text.size());
  int col = 0;
  int row = 0;
  std::string_view text = t.text;
  if (run.stroked && t.direction == 0) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    const bool centred = IsCentred(frame, t);
    if (centred) text = text.substr(first, last - first + 1);
    const int n = static_cast<int>(text.size());
    col = centred ? (cols - n) / 2 : CellOf(t.left, frame.width, cols);
    row = CellOf((t.top + t.bottom) / 2, frame.height, rows);
  } else if (run.stroked) {
    col = CellOf((t.left + t.right) / 2, frame.width, cols);
    row = CellOf(t.top, frame.height, rows);
  } else if (t.direction == 1) {
    col = CellOf((t.left + t.right) / 2, frame.width, cols);
    row = CellOf(t.bottom - glyph * (count - 1) - glyph / 2, frame.height, rows);
  } else {
    col = CellOf(t.left + glyph * (count - 1) + glyph / 2, frame.width, cols) -
          static_cast<int>(count - 1);
    row = CellRowOfPixelRow(t.top, frame.height, rows);
  }
  // Stroked vertical text reads upwards on the screen; as characters it
  // reads down from the top, as the date labels do.
  const bool down = t.direction == 1;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == ' ') continue;
    const int step = static_cast<int>(k);
    const char32_t ch = UnicodeOfPcChar(static_cast<uint8_t>(text[k]));
    if (down) {
      placed.chars.push_back({col, row + step, ch});
    } else {
      placed.chars.push_back({col + step, row, ch});
    }
  }
  return placed;
}

std::vector<PlacedText> PlaceTexts(const Framebuffer& frame, const std::vector<TextRun>& runs,
                                   int cols, int rows) {
  std::vector<PlacedText> placed;
  placed.reserve(runs.size());
  for (const TextRun& run : runs) placed.push_back(PlaceText(frame, run, cols, rows));
  return placed;
}

// The pixels of the texts shown as characters: inside each text's box, those
// of its colour (the texts stand on the black bands around a chart's plot).
// A stroked title's strokes so stay out of the blocks as well.
std::vector<bool> TextInk(const Framebuffer& frame, const std::vector<TextRun>& runs) {
  std::vector<bool> ink;
  for (const TextRun& run : runs) {
    const DrawnText& t = run.box;
    if (ink.empty()) ink.assign(frame.pixels.size(), false);
    const int x0 = static_cast<int>(std::max<int64_t>(t.left, 0));
    const int x1 = static_cast<int>(std::min<int64_t>(t.right, frame.width - 1));
    const int y0 = static_cast<int>(std::max<int64_t>(t.top, 0));
    const int y1 = static_cast<int>(std::min<int64_t>(t.bottom, frame.height - 1));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const size_t i = static_cast<size_t>(y) * frame.width + x;
        if (frame.pixels[i] == t.colour) ink[i] = true;
      }
    }
  }
  return ink;
}

struct Extent {
  int minCol = 0;
  int maxCol = 0;
  int minRow = 0;
  int maxRow = 0;
  int Cols() const { return maxCol - minCol + 1; }
  int Rows() const { return maxRow - minRow + 1; }
};

Extent ExtentOf(int cols, int rows, const std::vector<PlacedText>& texts) {
  Extent e{0, cols - 1, 0, rows - 1};
  for (const PlacedText& t : texts) {
    for (const PlacedChar& c : t.chars) {
      e.minCol = std::min(e.minCol, c.col);
      e.maxCol = std::max(e.maxCol, c.col);
      e.minRow = std::min(e.minRow, c.row);
      e.maxRow = std::max(e.maxRow, c.row);
    }
  }
  return e;
}

// The colour a character's cell keeps behind it: the one most of the cell shows.
uint8_t BackgroundBehind(const SymbolCell& cell, uint8_t textColour) {
  const int fgCount = __builtin_popcount(cell.mask);
  uint8_t behind = fgCount > 2 ? cell.fg : cell.bg;
  if (behind == textColour) behind = fgCount > 2 ? cell.bg : cell.fg;
  return behind == textColour ? 0 : behind;
}

// The colours a picture shows, pixel by pixel, with those to ignore as 0.
class ShownPixels {
 public:
  ShownPixels(const Framebuffer& frame, const std::vector<bool>& ignore)
      : w_(frame.width), h_(frame.height), shown_(frame.pixels.size()) {
    for (size_t i = 0; i < shown_.size(); ++i) {
      shown_[i] = !ignore.empty() && ignore[i] ? 0 : ShownColour(frame, frame.pixels[i]);
    }
  }
  int Width() const { return w_; }
  int Height() const { return h_; }
  uint8_t At(int x, int y) const { return shown_[static_cast<size_t>(y) * w_ + x]; }
  // A pixel with neither neighbour of its colour above and below, or left
  // and right, belongs to a line one pixel thin.
  bool Thin(int x, int y, uint8_t c) const {
    const bool acrossRows = (y == 0 || At(x, y - 1) != c) && (y == h_ - 1 || At(x, y + 1) != c);
    const bool acrossCols = (x == 0 || At(x - 1, y) != c) && (x == w_ - 1 || At(x + 1, y) != c);
    return acrossRows || acrossCols;
  }

 private:
  int w_;
  int h_;
  std::vector<uint8_t> shown_;
};

// The pixels [first, last) of `size` that sub-cell `index` of `count` covers:
// at least one.
struct PixelSpan {
  int first;
  int last;
};
PixelSpan SpanOfSubCell(int index, int count, int size) {
  const int first = static_cast<int>(static_cast<long long>(index) * size / count);
  const int last =
      std::max(first + 1, static_cast<int>(static_cast<long long>(index + 1) * size / count));
  return {first, std::min(last, size)};
}

// How many pixels of each colour a sub-cell holds, and how many of them lie
// on thin lines.
struct ColourCounts {
  std::array<int, 16> all{};
  std::array<int, 16> thin{};
};

ColourCounts CountColours(const ShownPixels& pixels, PixelSpan xs, PixelSpan ys) {
  ColourCounts counts;
  for (int y = ys.first; y < ys.last; ++y) {
    for (int x = xs.first; x < xs.last; ++x) {
      const uint8_t c = pixels.At(x, y);
      if (c == 0) continue;
      ++counts.all[c];
      if (pixels.Thin(x, y, c)) ++counts.thin[c];
    }
  }
  return counts;
}

// The colour with most pixels on thin lines, then with most pixels; black
// only where nothing else is.
SubCell BestColourOf(const ColourCounts& counts) {
  SubCell best;
  for (uint8_t c = 1; c < 16; ++c) {
    const bool better =
        counts.thin[c] > counts.thin[best.colour] ||
        (counts.thin[c] == counts.thin[best.colour] && counts.all[c] > counts.all[best.colour]);
    if (counts.all[c] > 0 && (best.colour == 0 || better)) best.colour = c;
  }
  best.thin = counts.thin[best.colour] > 0;
  return best;
}

}  // namespace

std::vector<SubCell> ReduceKeepingThinLines(const Framebuffer& frame,
                                            const std::vector<bool>& ignore, int subCols,
                                            int subRows) {
  std::vector<SubCell> cells(static_cast<size_t>(subCols) * subRows);
  if (frame.width <= 0 || frame.height <= 0) return cells;
  const ShownPixels pixels(frame, ignore);
  for (int sy = 0; sy < subRows; ++sy) {
    const PixelSpan ys = SpanOfSubCell(sy, subRows, pixels.Height());
    for (int sx = 0; sx < subCols; ++sx) {
      const PixelSpan xs = SpanOfSubCell(sx, subCols, pixels.Width());
      cells[static_cast<size_t>(sy) * subCols + sx] = BestColourOf(CountColours(pixels, xs, ys));
    }
  }
  return cells;
}

SymbolCell CellOfSubCells(const SubCell (&sub)[4]) {
  struct Candidate {
    uint8_t colour = 0;
    int count = 0;
    bool thin = false;
  };
  std::array<Candidate, 4> found{};
  int distinct = 0;
  for (const SubCell& s : sub) {
    auto* it = std::find_if(found.begin(), found.begin() + distinct,
                            [&](const Candidate& c) { return c.colour == s.colour; });
    if (it == found.begin() + distinct) {
      *it = Candidate{s.colour, 0, false};
      ++distinct;
    }
    ++it->count;
    it->thin = it->thin || s.thin;
  }
  const auto before = [](const Candidate& a, const Candidate& b) {
    if (a.thin != b.thin) return a.thin;
    if (a.count != b.count) return a.count > b.count;
    if ((a.colour == 0) != (b.colour == 0)) return a.colour != 0;
    return a.colour < b.colour;
  };
  // At most four, each colour once (so the order is total): sorted in place
  // by insertion, which GCC does not mistake for a walk past the array as it
  // does std::sort's inlined threshold of sixteen.
  for (int i = 1; i < distinct; ++i) {
    for (int j = i; j > 0 && before(found[j], found[j - 1]); --j) std::swap(found[j], found[j - 1]);
  }
  SymbolCell cell;
  if (distinct == 1) {
    cell.fg = cell.bg = found[0].colour;
    return cell;
  }
  // Black behind, where there is black, so the cells agree with the
  // picture's black surroundings.
  cell.fg = found[0].colour;
  cell.bg = found[1].colour;
  if (cell.fg == 0) std::swap(cell.fg, cell.bg);
  constexpr uint8_t kBits[4] = {quadrant::kUpperLeft, quadrant::kUpperRight, quadrant::kLowerLeft,
                                quadrant::kLowerRight};
  for (int i = 0; i < 4; ++i) {
    // A third or fourth colour shows as the background.
    if (sub[i].colour == cell.fg) cell.mask |= kBits[i];
  }
  return cell;
}

SymbolPicture BuildSymbolPicture(const Framebuffer& frame, const PictureArea& area) {
  SymbolPicture out;
  out.cols = std::max(area.cols, 0);
  out.rows = std::max(area.rows, 0);
  out.cells.assign(static_cast<size_t>(out.cols) * out.rows, SymbolCell{});
  const PictureLayout largest = LayOutPicture(PictureForm::Symbols, area);
  if (largest.cols == 0 || frame.width <= 0 || frame.height <= 0) return out;

  // The largest picture whose texts fit the area with it.
  PictureLayout layout = largest;
  const std::vector<TextRun> runs = RunsOfTexts(frame);
  std::vector<PlacedText> texts = PlaceTexts(frame, runs, layout.cols, layout.rows);
  Extent extent = ExtentOf(layout.cols, layout.rows, texts);
  const int leastRows = std::max(1, largest.rows * (kLeastRowsShare - 1) / kLeastRowsShare);
  for (int rows = largest.rows; rows >= leastRows; --rows) {
    PictureLayout tried = largest;
    tried.rows = rows;
    if (rows != largest.rows) {
      tried.cols = std::clamp(
          RoundedRatio(4LL * rows * largest.cellHeight, 3LL * largest.cellWidth), 1, area.cols);
    }
    std::vector<PlacedText> placed = PlaceTexts(frame, runs, tried.cols, tried.rows);
    const Extent e = ExtentOf(tried.cols, tried.rows, placed);
    if (e.Cols() <= area.cols && e.Rows() <= area.rows) {
      layout = tried;
      texts = std::move(placed);
      extent = e;
      layout.col = (area.cols - e.Cols()) / 2 - e.minCol;
      layout.row = (area.rows - e.Rows()) / 2 - e.minRow;
      break;
    }
  }
  layout.pixelWidth = layout.cols * kSubCellsPerCell;
  layout.pixelHeight = layout.rows * kSubCellsPerCell;
  out.picture = layout;

  const int subCols = layout.cols * kSubCellsPerCell;
  const std::vector<SubCell> sub =
      ReduceKeepingThinLines(frame, TextInk(frame, runs), subCols, layout.rows * kSubCellsPerCell);
  for (int row = 0; row < layout.rows; ++row) {
    for (int col = 0; col < layout.cols; ++col) {
      const size_t top = static_cast<size_t>(2 * row) * subCols + 2 * static_cast<size_t>(col);
      const size_t bottom = top + subCols;
      const SubCell quarters[4] = {sub[top], sub[top + 1], sub[bottom], sub[bottom + 1]};
      const int c = layout.col + col;
      const int r = layout.row + row;
      if (c >= 0 && r >= 0 && c < out.cols && r < out.rows) {
        out.cells[static_cast<size_t>(r) * out.cols + c] = CellOfSubCells(quarters);
      }
    }
  }

  std::vector<bool> taken(out.cells.size(), false);
  for (const PlacedText& t : texts) {
    const bool fits = std::all_of(t.chars.begin(), t.chars.end(), [&](const PlacedChar& c) {
      const int col = layout.col + c.col;
      const int row = layout.row + c.row;
      return col >= 0 && row >= 0 && col < out.cols && row < out.rows &&
             !taken[static_cast<size_t>(row) * out.cols + col];
    });
    if (!fits) continue;
    for (const PlacedChar& c : t.chars) {
      const size_t i = static_cast<size_t>(layout.row + c.row) * out.cols + layout.col + c.col;
      SymbolCell& cell = out.cells[i];
      cell = SymbolCell{0, t.colour, BackgroundBehind(cell, t.colour), c.ch, t.bold};
      taken[i] = true;
    }
  }
  return out;
}

}  // namespace spokepad
