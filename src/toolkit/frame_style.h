// How a box's frame is drawn.
#pragma once
#include <cstdint>

#include "platform/pc_glyph.h"

namespace spokepad {

enum class FrameStyle : uint8_t {
  kBlank = 0,            // spaces in the box's colours
  kSingle = 1,           // single lines
  kDouble = 2,           // double lines
  kDoubleSides = 3,      // double sides, single top and bottom
  kDoubleTopBottom = 4,  // single sides, double top and bottom
};

// A frame drawn all round in one character; the styles above keep their codes
// (0 to 4), so that character must be none of them.
constexpr FrameStyle FrameOf(PcGlyph glyph) {
  return static_cast<FrameStyle>(glyph);
}

}  // namespace spokepad
