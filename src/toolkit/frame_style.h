// How a box's frame is drawn.
#pragma once
#include <cstdint>

namespace spokepad {

enum class FrameStyle : uint8_t {
  kBlank = 0,            // spaces in the box's colours
  kSingle = 1,           // single lines
  kDouble = 2,           // double lines
  kDoubleSides = 3,      // double sides, single top and bottom
  kDoubleTopBottom = 4,  // single sides, double top and bottom
};

}  // namespace spokepad
