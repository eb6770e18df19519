// Reading keys: without limit, or for as long as a number of 100 ms pauses
// takes, in one wait on the terminal and the deadline (nothing wakes the
// program while it waits).
#include "toolkit/present.h"
#include "toolkit/toolkit.h"

namespace spokepad {

KeyCode ReadKey(ToolkitContext& ctx) {
  for (;;) {
    std::optional<InputEvent> event = NextInput(ctx, -1);
    if (!event) continue;
    if (event->IsKey()) return event->key;
    // A click answers "press any key" like Enter does.
    if (event->kind == InputEvent::Kind::MouseClick) return keys::kEnter;
  }
}

void WaitForKey(ToolkitContext& ctx, int ms) {
  const int pauses = ms / 100 - 1;
  if (pauses <= 0) return;
  const int64_t deadline = ctx.clock.NowMs() + int64_t(pauses) * 100;
  for (;;) {
    const int64_t left = deadline - ctx.clock.NowMs();
    if (left <= 0) return;
    std::optional<InputEvent> event = NextInput(ctx, static_cast<int>(left));
    if (event && (event->IsKey() || event->kind == InputEvent::Kind::MouseClick)) return;
  }
}

}  // namespace spokepad
