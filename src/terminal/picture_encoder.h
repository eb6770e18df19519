// Turns a framebuffer into the bytes that show it on a terminal: sixel and
// kitty pixels through our own exact emitters (pixel_picture.h), and colour
// block symbols with the texts as characters (symbol_picture.h), whose cells
// the given drawer chooses. The two library calls a picture needs, drawing
// the symbol cells and packing kitty's PNG, come from outside, so that all
// of the encoding can be checked here without them.
#pragma once
#include <string>

#include "platform/framebuffer.h"
#include "terminal/kitty_encoder.h"
#include "terminal/picture_form.h"
#include "terminal/picture_layout.h"
#include "terminal/symbol_cell_drawer.h"

namespace spokepad {

class TerminalPictureEncoder {
 public:
  // Both must outlive the encoder.
  TerminalPictureEncoder(const SymbolCellDrawer& symbols, PalettePngPacker packPng)
      : symbols_(symbols), packPng_(packPng) {}

  // The bytes position the picture themselves (cursor addressing); the
  // caller clears the terminal first. Form None gives nothing.
  std::string Encode(const Framebuffer& frame, PictureForm form, const PictureArea& area,
                     SymbolColours colours) const;

 private:
  const SymbolCellDrawer& symbols_;
  PalettePngPacker packPng_;
};

}  // namespace spokepad
