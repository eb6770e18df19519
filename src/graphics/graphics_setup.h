// What the start-up graphics check found, kept for the whole run.
#pragma once
#include <cstdint>

namespace spokepad {

struct GraphicsSetup {
  int16_t driver = 0;  // 1 = CGA
  int16_t mode = 0;
  int16_t lowMode = 0;
  int16_t highMode = 0;
};

}  // namespace spokepad
