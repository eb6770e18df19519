#include "toolkit/present.h"

#include "toolkit/leaving_the_program.h"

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
  const int64_t deadline = ctx.clock.NowMs() + (timeoutMs > 0 ? timeoutMs : 0);
  int wait = timeoutMs;
  for (;;) {
    std::optional<InputEvent> event = ctx.console.Poll(wait);
    // Every key wait goes through here, so Ctrl-C ends the program from any
    // of them; saves run between waits and are never cut short.
    if (event && event->IsKey() && event->key == keys::kCtrlC) throw ProgramInterrupted();
    if (!event || event->kind != InputEvent::Kind::Resize) return event;
    // A resize is not input: the screen is shown again at the new size and
    // the wait goes on to the same deadline.
    PresentScreen(ctx);
    if (timeoutMs >= 0) {
      const int64_t left = deadline - ctx.clock.NowMs();
      if (left <= 0) return std::nullopt;
      wait = static_cast<int>(left);
    }
  }
}

}  // namespace spokepad
