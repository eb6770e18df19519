// What draws the block cells of a symbol picture: the glyph and two colours
// of each cell, chosen for the colours the terminal shows. The drawing is
// left to a library (linux/chafa_symbol_cells.h); the texts shown as
// characters and the black around the picture stay as prepared.
#pragma once

#include "terminal/picture_form.h"
#include "terminal/symbol_picture.h"

namespace spokepad {

class SymbolCellDrawer {
 public:
  virtual ~SymbolCellDrawer() = default;
  // The picture's block cells drawn for `colours`, taken back to the PC
  // colours each cell holds.
  virtual SymbolPicture Draw(const SymbolPicture& prepared, SymbolColours colours) const = 0;
};

}  // namespace spokepad
