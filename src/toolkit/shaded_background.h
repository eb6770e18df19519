// The shaded screen behind the choosers and message boxes: every cell the
// medium shade, white on blue.
#pragma once
#include "toolkit/toolkit_context.h"

namespace spokepad {

void DrawShadedBackground(ToolkitContext& ctx);

}  // namespace spokepad
