// How the seasons table writes a distance and a speed, and what it calls
// them: in one place, so that the table can be given in other units by
// changing these alone. The diary keeps miles; speeds are miles per hour.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace spokepad {

// A distance kept in miles, as real width.decimals.
std::string DistanceFigure(long double miles, int width, int decimals);
// A speed in miles per hour as real width.decimals; `width` spaces when there
// is none (no riding time), so the columns after it stay in place.
std::string SpeedFigure(std::optional<long double> milesPerHour, int width, int decimals);

// The column headings of a distance and a speed, and the words CSV's
// headings end in.
std::string_view DistanceHeading();
std::string_view SpeedHeading();
std::string_view DistanceUnitWord();
std::string_view SpeedUnitWord();

}  // namespace spokepad
