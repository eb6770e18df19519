/*
 * Reads one framed text field, clears the screen and returns at most 20 characters.
 */
#include "toolkit/new_name_prompt.h"

#include "toolkit/toolkit.h"

namespace spokepad {

std::string PromptNewName(ToolkitContext& ctx) {
  std::string text;
  ReadTextField(ctx, {23, 13}, 20, "New Selection ", FrameStyle::kSingle, text);
  ClearScreen(ctx);
  return text.substr(0, 20);
}

}  // namespace spokepad
