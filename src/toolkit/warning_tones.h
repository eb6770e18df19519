// The warning that wants the user's attention before going on: the box drawn
// so far stands on the screen while ten rising tones sound, then it waits up
// to nine seconds for a key.
#pragma once
#include "toolkit/toolkit_context.h"

namespace spokepad {

void WarnWithRisingTones(ToolkitContext& ctx);

}  // namespace spokepad
