// Setting up the colour pairs the text screen draws with, and what is left
// when the terminal refuses one.
#pragma once
#include <functional>

#include "terminal/colour_mapping.h"

namespace spokepad {

// Asks for pairs 1..PairsNeeded(depth) through `initPair` (pair, foreground,
// background; false when the terminal refuses). A terminal that refuses one
// is driven in monochrome, which needs no pair: its screens stay readable,
// where colours set up halfway would show some cells in wrong colours.
ColourDepth SetUpColourPairs(ColourDepth depth,
                             const std::function<bool(int pair, int fg, int bg)>& initPair);

}  // namespace spokepad
