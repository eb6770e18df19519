#include "toolkit/present.h"

namespace spokepad {

void PresentScreen(ToolkitContext& ctx) {
  if (ctx.graphics.inGraphicsMode) {
    ctx.display.ShowPicture(ctx.graphics.frame);
  } else {
    ctx.console.Present(ctx.screen);
  }
}

std::optional<InputEvent> NextInput(ToolkitContext& ctx, int timeoutMs) {
  PresentScreen(ctx);
  for (;;) {
    std::optional<InputEvent> event = ctx.console.Poll(timeoutMs);
    if (event && event->kind == InputEvent::Kind::Resize) {
      PresentScreen(ctx);
      // A resize is not input; waiting goes on (a limited wait starts afresh,
      // which only lengthens a pause a little).
      continue;
    }
    return event;
  }
}

}  // namespace spokepad
