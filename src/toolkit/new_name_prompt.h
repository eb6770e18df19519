// The prompt for a new name of a list, over whatever is on the screen.
#pragma once
#include <string>

#include "toolkit/toolkit_context.h"

namespace spokepad {

// Asks for a new name of up to 20 characters; empty after Escape.
std::string PromptNewName(ToolkitContext& ctx);

}  // namespace spokepad
