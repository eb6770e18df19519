/*
 * Turns figures kept in miles into text in the chosen unit, and picks the headings and words that
 * go with that unit, so that figures and labels agree when callers pass the same unit to both.
 */
#include "reports/season_units.h"

#include "platform/number_text.h"
#include "rides/ride_figures.h"
#include "rides/shown_distance.h"

namespace spokepad {

namespace {

bool InKilometres(DistanceUnit unit) {
  return unit == DistanceUnit::Kilometres;
}

}  // namespace

std::string DistanceFigure(long double miles, int width, int decimals, DistanceUnit unit) {
  return RealText(ShownDistance(miles, unit), width, decimals);
}

std::string SpeedFigure(std::optional<long double> milesPerHour, int width, int decimals,
                        DistanceUnit unit) {
  // A speed converts as a distance does, since the hour is the same in both units. A missing speed
  // is passed on as missing.
  if (milesPerHour) milesPerHour = ShownDistance(*milesPerHour, unit);
  return SpeedText(milesPerHour, width, decimals);
}

std::string_view DistanceHeading(DistanceUnit unit) {
  return InKilometres(unit) ? "Km" : "Miles";
}

std::string_view SpeedHeading(DistanceUnit unit) {
  return InKilometres(unit) ? "Avg km/h" : "Avg mph";
}

std::string_view DistanceUnitWord(DistanceUnit unit) {
  return InKilometres(unit) ? "km" : "miles";
}

std::string_view SpeedUnitWord(DistanceUnit unit) {
  return InKilometres(unit) ? "kmh" : "mph";
}

}  // namespace spokepad
