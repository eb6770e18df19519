#include "toolkit/warning_tones.h"

#include "toolkit/present.h"
#include "toolkit/toolkit.h"

namespace spokepad {

void WarnWithRisingTones(ToolkitContext& ctx) {
  PresentScreen(ctx);  // the box stands while the tones sound
  for (int k = 1; k <= 10; ++k) {
    ctx.speaker.Tone(220 + 10 * k, 20);
    ctx.speaker.Silence(20);
  }
  WaitForKey(ctx, 9000);
}

}  // namespace spokepad
