#include "toolkit/shaded_background.h"

#include "platform/pc_colour.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {
constexpr int kMediumShade = 177;
}  // namespace

void DrawShadedBackground(ToolkitContext& ctx) {
  FillArea(ctx, 1, 1, 80, 25, pc_colour::kWhite, pc_colour::kBlue, kMediumShade);
}

}  // namespace spokepad
