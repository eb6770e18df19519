/*
 * Draws background, box and text in that order, each over the last, then presents the result
 * before sounding the tones.
 */
#include "toolkit/warning_box.h"

#include "toolkit/present.h"
#include "toolkit/shaded_background.h"
#include "toolkit/toolkit.h"

namespace spokepad {

void ShowWarningBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2,
                    std::string_view line3) {
  constexpr ColourPair kWhiteOnRed{pc_colour::kWhite, pc_colour::kRed};
  DrawShadedBackground(ctx);
  DrawFilledBox(ctx, {20, 10, 60, 14}, kWhiteOnRed, FrameStyle::kSingle);
  WriteCentered(ctx, 11, kWhiteOnRed, line1);
  WriteCentered(ctx, 12, kWhiteOnRed, line2);
  WriteCentered(ctx, 13, kWhiteOnRed, line3);
  PresentScreen(ctx);  // the box stands while the tones sound
  // The tone argument climbs from 230 to 320 in steps of 10.
  for (int k = 1; k <= 10; ++k) {
    ctx.speaker.Tone(220 + 10 * k, 20);
    ctx.speaker.Silence(20);
  }
  // WaitForKey turns 9000 into 89 pauses, 8.9 seconds.
  WaitForKey(ctx, 9000);
}

}  // namespace spokepad
