/*
 * Asks the two questions a report opens with and turns each pick into an entry number. Both
 * functions write a prompt, place the pick list that ctx.toolkit shares between screens, and run
 * PickFromList on it.
 */
#include "choosing/report_choosers.h"

#include "choosing/report_lists.h"
#include "lists/name_list.h"
#include "platform/pc_colour_names.h"
#include "toolkit/shaded_background.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {
constexpr int kListTop = 9;
constexpr int kTimeListLeft = 36;
constexpr int kTimeListRows = 13;  // every month and the year at once
}  // namespace

std::optional<int> ChooseReportBike(RideContext& ctx, const std::vector<std::string>& entries,
                                    BikeChooserPlace place) {
  WriteCentered(ctx, place.promptRow, {pc_colour::kWhite, pc_colour::kBlue}, "Choose BIKE ridden");
  // Only the place is set here; the number of visible rows stays as the pick list already has it.
  ctx.toolkit.pickList.left = place.listLeft;
  ctx.toolkit.pickList.top = kListTop;
  PickResult pick = PickFromList(ctx, entries, kNameLength);
  if (pick.lastKey == keys::kEscape) return std::nullopt;
  return pick.index;
}

std::optional<int> ChooseReportTime(RideContext& ctx) {
  DrawShadedBackground(ctx);
  ctx.toolkit.pickList.visibleRows = kTimeListRows;
  ctx.toolkit.pickList.left = kTimeListLeft;
  ctx.toolkit.pickList.top = kListTop;
  WriteCentered(ctx, 5, {pc_colour::kWhite, pc_colour::kBlue}, "Choose time for report");
  PickResult pick = PickFromList(ctx, TextReportTimeList(), kNameLength);
  // The last key decides, so after Escape the index is not looked at.
  if (pick.lastKey == keys::kEscape) return std::nullopt;
  return pick.index;
}

}  // namespace spokepad
