/*
 * Asks for a month, lists that month's rides and gives back the chosen one's position in the whole
 * table, counted from 1, which is the form DeleteRide takes. ChooseRide and DeleteRide each read
 * the ride file into ctx.rides first, so a position holds only while the file keeps its order.
 * Both questions set the shared pick list fields in ctx.toolkit before picking, and Escape at
 * either gives none.
 */
#include "rides/ride_chooser.h"

#include <vector>

#include "platform/number_text.h"
#include "platform/pc_colour_names.h"
#include "rides/no_ride_data_box.h"
#include "rides/ride_file.h"
#include "rides/ride_selection.h"
#include "rides/shown_distance.h"
#include "toolkit/shaded_background.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

// The edit chooser's box is wider than the reports' and stays a second longer.
constexpr NoRideDataBox kNoRideToEdit{25, 55, "   No Ride Data Found   ", 5000};

}  // namespace

std::string RideLineText(const RideRecord& ride, const DisplayChoice& shown) {
  const int first = shown.DayFirst() ? ride.day : ride.month;
  const int second = shown.DayFirst() ? ride.month : ride.day;
  std::string line = std::to_string(first) + "/" + std::to_string(second) + " for " +
                     RealText(ShownDistance(ride.miles.ToLongDouble(), shown.units), 5, 1) + " " +
                     std::string(DistanceWord(shown.units)) + ".";
  // A two-digit month and day with a three-digit distance run over: "12/31 for 123.4 miles." has
  // 22 characters and ends as "mile".
  return line.substr(0, 20);
}

std::optional<int> PickMonthEntry(RideContext& ctx, std::string_view prompt,
                                  const std::vector<std::string>& entries) {
  ctx.toolkit.pickList.visibleRows = 13;
  ctx.toolkit.pickList.left = 36;
  ctx.toolkit.pickList.top = 8;
  DrawShadedBackground(ctx);
  WriteCentered(ctx, 4, {pc_colour::kYellow, pc_colour::kBlue}, prompt);
  PickResult pick = PickFromList(ctx, entries, 20);
  if (pick.lastKey == keys::kEscape) return std::nullopt;
  return pick.index;
}

std::optional<int> MonthChooser(RideContext& ctx) {
  return PickMonthEntry(ctx, "Which MONTH would you like to VIEW?",
                        MonthEntries(YearEntry::Without));
}

std::optional<int> ChooseRide(RideContext& ctx) {
  const std::optional<int> month = MonthChooser(ctx);
  if (!month) return std::nullopt;
  ReadRideTableOrStop(ctx);
  std::vector<int> positions;
  std::vector<std::string> lines;
  for (int i = 1; i <= ctx.rides.rideCount(); ++i) {
    const RideRecord& ride = ctx.rides.Slot(i);
    if (ride.month != *month) continue;
    positions.push_back(i);
    lines.push_back(RideLineText(ride, ctx.display));
  }
  ctx.toolkit.pickList.left = 30;
  ctx.toolkit.pickList.top = 8;
  DrawShadedBackground(ctx);
  // Checked before picking, since an empty list leaves no position to return.
  if (lines.empty()) {
    ShowNoRideDataBox(ctx, kNoRideToEdit);
    return std::nullopt;
  }
  WriteCentered(ctx, 6, {pc_colour::kYellow, pc_colour::kBlue},
                "Which RIDE would you like to EDIT?");
  PickResult pick = PickFromList(ctx, lines, 20);
  if (pick.lastKey == keys::kEscape) return std::nullopt;
  return positions[static_cast<size_t>(pick.index - 1)];
}

void DeleteRide(RideContext& ctx, int position) {
  ReadRideTableOrStop(ctx);
  std::vector<RideRecord>& slots = ctx.rides.slots;
  // Checked against the table just read; positions count from 1, the vector from 0.
  if (position >= 1 && position <= ctx.rides.rideCount()) {
    slots.erase(slots.begin() + (position - 1));
  }
  SaveRideTable(ctx, kCannotSaveRides);
}

}  // namespace spokepad
