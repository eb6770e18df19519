/*
 * Sends symbols through the cell drawer, and pixel forms through a layout and then the pixel
 * encoder.
 */
#include "terminal/picture_encoder.h"

#include "terminal/pixel_picture.h"
#include "terminal/symbol_picture.h"
#include "terminal/symbol_picture_encoder.h"

namespace spokepad {

std::string TerminalPictureEncoder::Encode(const Framebuffer& frame, PictureForm form,
                                           const PictureArea& area, SymbolColours colours) const {
  if (form == PictureForm::Symbols) {
    return EncodeSymbolPicture(symbols_.Draw(BuildSymbolPicture(frame, area), colours), colours);
  }
  const PictureLayout layout = LayOutPicture(form, area);
  // For form None or an area without cells, LayOutPicture returns its default layout, which ends
  // here as an empty string.
  if (layout.cols == 0 || frame.width <= 0 || frame.height <= 0) return {};
  return EncodePixelPicture(frame, form, layout, packPng_);
}

}  // namespace spokepad
