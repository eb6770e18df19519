#include "reports/season_units.h"

#include "platform/number_text.h"
#include "rides/ride_figures.h"

namespace spokepad {

std::string DistanceFigure(long double miles, int width, int decimals) {
  return RealText(miles, width, decimals);
}

std::string SpeedFigure(std::optional<long double> milesPerHour, int width, int decimals) {
  return SpeedText(milesPerHour, width, decimals);
}

std::string_view DistanceHeading() {
  return "Miles";
}

std::string_view SpeedHeading() {
  return "Avg mph";
}

std::string_view DistanceUnitWord() {
  return "miles";
}

std::string_view SpeedUnitWord() {
  return "mph";
}

}  // namespace spokepad
