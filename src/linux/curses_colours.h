// The colours of the text screen on the terminal curses drives: how many, and
// whether pictures may use the PC's exact ones.
#pragma once

#include "terminal/colour_mapping.h"

namespace spokepad {

struct TextColours {
  ColourDepth depth = ColourDepth::Monochrome;
  // The terminal takes 24-bit colours (for pictures in the PC's exact
  // colours).
  bool takesDirectColour = false;
};

// Starts curses' colours and sets up the colour pairs the depth needs; a
// terminal that refuses them is driven in monochrome. Curses must have
// started.
TextColours SetUpTextColours();

}  // namespace spokepad
