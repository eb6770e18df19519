// The graphics library's state: the program's own drawing code on an indexed
// framebuffer, shown in the terminal by the picture display.
#pragma once
#include "platform/framebuffer.h"

namespace spokepad {

struct GraphicsLibrary {
  Framebuffer frame;
  bool inGraphicsMode = false;
  int currentMode = 0;
};

}  // namespace spokepad
