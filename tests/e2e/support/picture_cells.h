// Reading a picture the program shows as colour block symbols (a terminal
// without a pixel protocol): which colours it shows, how far right it
// reaches, and whether it has been drawn whole.
#pragma once
#include <vector>

#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {

bool IsBlock(char32_t ch);

// For each PC colour, how many cells show it: a block's ink and, where a
// block leaves part of the cell, its background.
std::vector<int> ColoursShown(const VtermTerminal& terminal);

// The rightmost column with anything of the picture in it (0 for none).
int RightmostInk(const VtermTerminal& terminal);

// The picture stands on the whole screen but its last row: the display
// clears the screen and writes the picture from the top, so the picture is
// whole once its last row has colours and the row below has none.
bool PictureShownWhole(const VtermTerminal& terminal);

}  // namespace spokepad::e2e
