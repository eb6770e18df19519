// The framebuffer value a colour number draws in the current mode.
#pragma once
#include <cstdint>

#include "graphics/graphics_library.h"

namespace spokepad {

inline uint8_t PixelValue(const GraphicsLibrary& g, int colour) {
  switch (g.mode.colours) {
    case 2:
      // Every colour but black lights the pixel, so red lines and labels
      // stay visible on a two-colour screen.
      return colour != 0 ? 15 : 0;
    case 4:
      return g.mode.palette[static_cast<size_t>(colour & 3)];
    default:
      return static_cast<uint8_t>(colour & 15);
  }
}

}  // namespace spokepad
