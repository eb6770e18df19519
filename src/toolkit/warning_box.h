// The warning that wants the user's attention before going on: three lines in
// a red box on the shaded background, standing while ten rising tones sound;
// then it waits up to nine seconds for a key. The box stays on the screen.
#pragma once
#include <string_view>

#include "toolkit/toolkit_context.h"

namespace spokepad {

void ShowWarningBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2,
                    std::string_view line3);

}  // namespace spokepad
