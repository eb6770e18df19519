// Reading a picture the program shows as colour block symbols (a terminal
// without a pixel protocol): which colours it shows, how far right it
// reaches, and whether it has been drawn whole.
#pragma once
#include <vector>

#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {

bool IsBlock(char32_t ch);

// For each PC colour, how many cells show it: a block's or a label
// character's ink and, where it leaves part of the cell, its background.
std::vector<int> ColoursShown(const VtermTerminal& terminal);

// The rightmost column with anything of the picture in it (0 for none).
int RightmostInk(const VtermTerminal& terminal);

// The display clears the screen and writes the picture row by row, from the
// top, each row placed by itself, and resets the colours after the last; the
// picture fills the screen's height but its last row. So the picture is
// whole once the cursor stands at the right end of that row with the colours
// reset, with picture ink on the screen and no text screen left.
bool PictureShownWhole(const VtermTerminal& terminal);

}  // namespace spokepad::e2e
