// Showing the screen and taking input: the text screen, or the graphics
// screen while graphics mode is on.
#pragma once
#include <optional>

#include "platform/input_event.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

// Shows what the program has drawn: the cell screen in text mode, the
// framebuffer in graphics mode.
void PresentScreen(ToolkitContext& ctx);

// Presents, then waits up to timeoutMs (negative: no limit) for input.
// Size changes are handled here (the picture is drawn again) and not returned.
std::optional<InputEvent> NextInput(ToolkitContext& ctx, int timeoutMs);

}  // namespace spokepad
