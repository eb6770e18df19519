// Finding a recorded ride by month, and deleting one.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rides/display_choice.h"
#include "rides/ride_context.h"
#include "rides/ride_record.h"

namespace spokepad {

// The month question on the shaded background: the prompt in yellow on row
// 4 over `entries` (the months, perhaps with the year after them). Gives the
// chosen entry, counted from 1, or none after Escape.
std::optional<int> PickMonthEntry(RideContext& ctx, std::string_view prompt,
                                  const std::vector<std::string>& entries);

// The month 1 to 12, or none when left with Escape.
std::optional<int> MonthChooser(RideContext& ctx);

// The position in ctx.rides (as read from the file) of the chosen ride, or
// none. Every ride of the month can be chosen, however many there are.
std::optional<int> ChooseRide(RideContext& ctx);

// Reads the ride file again, removes ride `position` from the table and
// rewrites the file. A position the file no longer has (changed since the
// chooser read it) removes nothing.
void DeleteRide(RideContext& ctx, int position);

// A ride's line in the chooser: "7/4 for  23.5 miles." cut to 20 characters
// ("4/7 for  37.8 km." in kilometres with the day first).
std::string RideLineText(const RideRecord& ride, const DisplayChoice& shown = {});

}  // namespace spokepad
