// Reading keys: without limit, or for a while in 100 ms pauses.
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
  int pauses = ms / 100 - 1;
  for (int i = 0; i < pauses; ++i) {
    std::optional<InputEvent> event = NextInput(ctx, 100);
    if (event && (event->IsKey() || event->kind == InputEvent::Kind::MouseClick)) return;
  }
}

}  // namespace spokepad
