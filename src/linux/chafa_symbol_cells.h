// libchafa as the engine of the symbol form: each distinct pattern of the
// prepared picture's cells goes to libchafa once, as an image of one block of
// pixels a sub-cell, in the canvas mode that matches the terminal's colours,
// and each pattern's glyph and colours come back from its canvas for every
// cell that shows it. Texts shown as characters and the black around the
// picture are ours and stay as prepared.
#pragma once
#include <memory>

#include "terminal/picture_form.h"
#include "terminal/symbol_cell_drawer.h"
#include "terminal/symbol_picture.h"

namespace spokepad {

// libchafa works out cells on as many threads as the machine has cores. It
// is given each distinct pattern of a picture once (some hundreds of cells
// even for a 200x60 window), which one thread decides in well under a
// millisecond: more threads would cost more to start than they save.
inline constexpr int kChafaThreads = 1;
// The library's name as the dynamic loader finds it (its ABI version).
inline constexpr const char* kChafaLibraryFile = "libchafa.so.0";
void LimitChafaThreads();

class ChafaSymbolCells : public SymbolCellDrawer {
 public:
  ChafaSymbolCells() : ChafaSymbolCells(kChafaLibraryFile) {}
  // Opens libchafa by this name; a DeviceFailure says why it cannot be had.
  explicit ChafaSymbolCells(const char* libraryName);
  ~ChafaSymbolCells() override;
  ChafaSymbolCells(const ChafaSymbolCells&) = delete;
  ChafaSymbolCells& operator=(const ChafaSymbolCells&) = delete;

  // The picture's block cells as libchafa draws them for `colours`, taken
  // back to the PC colours the cell holds so our writer can send them
  // exactly (or in the terminal's own palette) as before.
  SymbolPicture Draw(const SymbolPicture& prepared, SymbolColours colours) const override;

 private:
  struct SymbolMap;
  std::unique_ptr<SymbolMap> symbols_;
};

}  // namespace spokepad
