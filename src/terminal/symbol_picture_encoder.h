// The bytes that show a symbol picture on a terminal: every cell of the area
// placed row by row (no line feed, so nothing scrolls), block glyphs and
// characters in the colours the terminal can show.
#pragma once
#include <string>

#include "terminal/picture_form.h"
#include "terminal/symbol_picture.h"

namespace spokepad {

// The block element showing `mask` (quadrant bits) in the foreground.
char32_t BlockGlyphOfMask(uint8_t mask);

std::string EncodeSymbolPicture(const SymbolPicture& picture, SymbolColours colours);

}  // namespace spokepad
