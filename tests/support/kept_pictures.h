// Pictures kept for a person to look at: with SPOKEPAD_PICTURES set to a
// folder, every frame a test keeps is written there as <name>.png.
#pragma once
#include <string_view>

#include "platform/framebuffer.h"

namespace spokepad::test {

void KeepPicture(const Framebuffer& frame, std::string_view name);

}  // namespace spokepad::test
