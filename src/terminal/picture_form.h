// The forms a picture takes on a terminal and the colours its symbols may
// use: what the probe decides and every encoder is told.
#pragma once

namespace spokepad {

// How a picture reaches the terminal.
enum class PictureForm { None, Symbols, Sixel, Kitty };

// How symbols are coloured: the PC's own colours exactly (24-bit colour), the
// terminal's sixteen or eight colours, or lit and unlit.
enum class SymbolColours { Exact, Sixteen, Eight, Monochrome };

}  // namespace spokepad
