// Checks of screen cells for tests: text and colours of a run of cells.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cell_screen.h"

namespace spokepad::test {

// Passes when `text` stands at (col, row), and, when given, in fg on bg.
::testing::AssertionResult CellsAre(const CellScreen& screen, int col, int row,
                                    std::string_view text, int fg = -1, int bg = -1);

// The row's text with trailing spaces removed.
std::string TrimmedRow(const CellScreen& screen, int row);

// The whole screen as 25 lines of text, for failure messages.
std::string ScreenDump(const CellScreen& screen);

}  // namespace spokepad::test
