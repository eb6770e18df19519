// Turns a framebuffer into the bytes that show it on a terminal: sixel and
// kitty pixels through our own exact emitters (pixel_picture.h), and colour
// block symbols with the texts as characters (symbol_picture.h), whose cells
// libchafa draws (chafa_symbol_cells.h). The picture keeps the 4:3 shape of
// the PC's screen whatever the mode's pixel count.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "linux/terminal_picture_probe.h"
#include "platform/framebuffer.h"

namespace spokepad {

// How symbols are coloured: the PC's own colours exactly (24-bit colour), the
// terminal's sixteen or eight colours, or lit and unlit.
enum class SymbolColours { Exact, Sixteen, Eight, Monochrome };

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

// The sequence that puts the cursor on a cell, row and column from 0, where
// the encoders start a picture or a row of one.
inline std::string CursorTo(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// Each pixel of the grid takes the colour (a PC colour number) found most
// often among the frame's pixels it stands for other than black, black when
// it has none; thin lines so stay one pixel thick instead of fading.
std::vector<uint8_t> ReduceToSubCells(const Framebuffer& frame, int subCols, int subRows);

// The PC colour of each pixel of a picture of width x height made from the
// frame: as large or larger, the nearest pixel; smaller, as ReduceToSubCells.
std::vector<uint8_t> PictureColours(const Framebuffer& frame, int width, int height);

class ChafaSymbolCells;

class TerminalPictureEncoder {
 public:
  TerminalPictureEncoder();
  ~TerminalPictureEncoder();
  TerminalPictureEncoder(const TerminalPictureEncoder&) = delete;
  TerminalPictureEncoder& operator=(const TerminalPictureEncoder&) = delete;

  // The bytes position the picture themselves (cursor addressing); the
  // caller clears the terminal first. Form None gives nothing.
  std::string Encode(const Framebuffer& frame, PictureForm form, const PictureArea& area,
                     SymbolColours colours) const;

 private:
  std::unique_ptr<ChafaSymbolCells> symbols_;
};

}  // namespace spokepad
