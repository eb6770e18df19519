/*
 * Paints the background, the box and its three text rows in that order, each over the last, then
 * waits.
 */
#include "rides/no_ride_data_box.h"

#include <string>

#include "platform/pc_colour_names.h"
#include "toolkit/shaded_background.h"
#include "toolkit/toolkit.h"

namespace spokepad {

void ShowNoRideDataBox(ToolkitContext& ctx, const NoRideDataBox& box) {
  DrawShadedBackground(ctx);
  // Rows 11 and 15 carry the frame, which leaves 12 to 14 for the text.
  DrawFilledBox(ctx, {box.left, 11, box.right, 15}, {pc_colour::kWhite, pc_colour::kRed},
                FrameStyle::kSingle);
  const std::string blanks(box.message.size(), ' ');
  WriteCentered(ctx, 12, {pc_colour::kWhite, pc_colour::kRed}, blanks);
  WriteCentered(ctx, 13, {pc_colour::kWhite, pc_colour::kRed}, box.message);
  WriteCentered(ctx, 14, {pc_colour::kWhite, pc_colour::kRed}, blanks);
  WaitForKey(ctx, box.waitMs);
}

}  // namespace spokepad
