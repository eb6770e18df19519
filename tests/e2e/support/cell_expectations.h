// Checks of single cells on the emulated terminal, with the screen in the
// failure message.
#pragma once
#include <gtest/gtest.h>

#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {

// The character and colours (PC colour numbers) of the cell at (col, row).
::testing::AssertionResult CellIs(const VtermTerminal& terminal, int col, int row, char32_t ch,
                                  int fg, int bg);
// The character and background only.
::testing::AssertionResult CellHas(const VtermTerminal& terminal, int col, int row, char32_t ch,
                                   int bg);

}  // namespace spokepad::e2e
