// The red boxes that tell the user something and wait for a key: the problem
// box a retrying opener shows until the problem is fixed, the one the
// program ends on, and the four-line message box.
#pragma once
#include <string_view>

#include "toolkit/toolkit_context.h"

namespace spokepad {

// The red full-screen box; returns after a key, or, after Escape, gives up
// the operation that met the problem (OperationAbandoned). A `detail` (why a save
// refused, say) goes on a row of its own below the message, cut to the box.
void ShowProblemBox(ToolkitContext& ctx, std::string_view message, std::string_view detail = {});

// The same red box for a problem the program ends on: its two lines, then
// "Press any key to end the program"; returns after the key.
void ShowFinalProblemBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2);

// The four-line message box; returns after a key or ten seconds.
void ShowMessageBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2,
                    std::string_view line3, std::string_view line4);

}  // namespace spokepad
