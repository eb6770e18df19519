// What the text-window toolkit works on: the machine, the graphics state (a
// screen is presented as a picture while graphics mode is on) and the
// toolkit's own state between calls.
#pragma once
#include "graphics/graphics_context.h"
#include "toolkit/toolkit_state.h"

namespace spokepad {

struct ToolkitContext : GraphicsContext {
  using GraphicsContext::GraphicsContext;

  ToolkitState toolkit;
};

}  // namespace spokepad
