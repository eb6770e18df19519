/*
 * One FillArea call overwrites the whole screen, so anything meant to show is drawn afterwards.
 */
#include "toolkit/shaded_background.h"

#include "platform/pc_colour_names.h"
#include "toolkit/toolkit.h"

namespace spokepad {

void DrawShadedBackground(ToolkitContext& ctx) {
  FillArea(ctx, kWholeScreen, {pc_colour::kWhite, pc_colour::kBlue}, PcGlyph::kMediumShade);
}

}  // namespace spokepad
