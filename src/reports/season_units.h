// How the seasons table writes a distance and a speed, and what it calls
// them, in the rider's unit: in one place. The diary keeps miles and the
// totals are worked out in miles; only the figures shown are converted.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "rides/display_choice.h"

namespace spokepad {

// A distance kept in miles, as real width.decimals.
std::string DistanceFigure(long double miles, int width, int decimals, DistanceUnit unit);
// A speed in miles per hour as real width.decimals; `width` spaces when there
// is none (no riding time), so the columns after it stay in place.
std::string SpeedFigure(std::optional<long double> milesPerHour, int width, int decimals,
                        DistanceUnit unit);

// The column headings of a distance and a speed, and the words CSV's
// headings end in.
std::string_view DistanceHeading(DistanceUnit unit);
std::string_view SpeedHeading(DistanceUnit unit);
std::string_view DistanceUnitWord(DistanceUnit unit);
std::string_view SpeedUnitWord(DistanceUnit unit);

}  // namespace spokepad
