// The machine with the graphics library's state: what the drawing operations
// and the start-up graphics check work on.
#pragma once
#include "graphics/graphics_library.h"
#include "graphics/graphics_setup.h"
#include "platform/machine.h"

namespace spokepad {

struct GraphicsContext : Machine {
  using Machine::Machine;

  GraphicsLibrary graphics;
  GraphicsSetup graphicsSetup;  // what the start-up check found, kept for the whole run
};

}  // namespace spokepad
