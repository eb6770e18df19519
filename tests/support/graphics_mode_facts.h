// What a test asks of the graphics mode that the program never needs to.
#pragma once

#include "graphics/graphics_context.h"

namespace spokepad::test {

// The highest colour number of the mode (1, 3 or 15).
inline int MaxColour(const GraphicsContext& ctx) {
  return ctx.graphics.mode.colours - 1;
}

}  // namespace spokepad::test
