// libchafa as the engine of the symbol form: the prepared picture's sub-cells
// go to libchafa as an image, one block of pixels each, in the canvas mode
// that matches the terminal's colours, and each cell's glyph and colours come
// back from its canvas. Texts shown as characters and the black around the
// picture are ours and stay as prepared.
#pragma once
#include <memory>

#include "linux/chafa_picture_encoder.h"
#include "linux/symbol_picture.h"

namespace spokepad {

// libchafa works out cells on as many threads as the machine has cores; a
// picture of a few thousand cells needs no more than this, and a program
// that shares a terminal server or a small machine should not take them all.
inline constexpr int kChafaThreads = 2;
void LimitChafaThreads();

class ChafaSymbolCells {
 public:
  ChafaSymbolCells();
  ~ChafaSymbolCells();
  ChafaSymbolCells(const ChafaSymbolCells&) = delete;
  ChafaSymbolCells& operator=(const ChafaSymbolCells&) = delete;

  // The picture's block cells as libchafa draws them for `colours`, taken
  // back to the PC colours the cell holds so our writer can send them
  // exactly (or in the terminal's own palette) as before.
  SymbolPicture Draw(const SymbolPicture& prepared, SymbolColours colours) const;

 private:
  struct SymbolMap;
  std::unique_ptr<SymbolMap> symbols_;
};

}  // namespace spokepad
