// Distances and speeds in the rider's unit. The ride file holds miles; a
// value is turned into kilometres only to be shown, after every total and
// average has been worked out in miles, so that a report's figures are the
// ride file's whatever the unit. Kilometres typed or imported are stored as
// the Real48 of miles nearest to them that shows back as typed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "rides/display_choice.h"
#include "rides/real48.h"

namespace spokepad {

inline constexpr long double kKilometresPerMile = 1.609344L;
// The form's field is as wide in kilometres as in miles.
inline constexpr double kMaxRideKilometres = 99999.9;

// Miles (or miles per hour) in `unit` (or its speed).
long double ShownDistance(long double miles, DistanceUnit unit);

// The Real48 of miles for `kilometres`: the nearest to km / 1.609344, or a
// neighbour of it when that one would show back with another first decimal.
// None for a value past the format's range.
std::optional<Real48> MilesOfKilometres(long double kilometres);

// The same from a decimal text (digits, at most one point), as a CSV holds it.
std::optional<Real48> MilesOfKilometreText(std::string_view text);

// The shortest plain decimal of the stored miles in kilometres that
// MilesOfKilometreText reads back to exactly these bytes.
std::string KilometreText(const Real48& miles);

// The words and the figure of a distance and a speed as the pieces of the
// program name them, in one place.
inline std::string_view DistanceWord(DistanceUnit unit) {
  return unit == DistanceUnit::Kilometres ? "km" : "miles";
}

}  // namespace spokepad
