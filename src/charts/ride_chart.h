// One chart of the graphic report, as the report hands it to the drawing:
// the values of the selected rides in ride order and the scale's maximum.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rides/real48.h"

namespace spokepad {

enum class ChartKind { Line, Bar };

// How a point's height is found from its value v with the scale factor f and
// the plot bottom B. Most charts truncate the height: B - Trunc(v * f). The
// hours bar chart truncates the position itself: Trunc(B - v * f), which lies
// a pixel higher whenever v * f is not whole.
enum class ChartHeightRule { TruncatedHeight, TruncatedPosition };

struct ChartPoint {
  Real48 value;  // not negative
  int16_t month = 1;
  int16_t day = 1;
};

struct RideChart {
  std::string title;
  std::string timeName;  // "Jan " ... "Dec " or "Year"
  ChartKind kind = ChartKind::Line;
  ChartHeightRule heightRule = ChartHeightRule::TruncatedHeight;
  std::vector<ChartPoint> points;  // N = points.size(), at least 1
  Real48 scaleMaximum;             // above 0
  // The values are miles or miles per hour (not hours): in kilometres the
  // title names them so and the scale's labels are converted, while the
  // points and the scale stay in miles so that the picture is the same.
  bool inMiles = false;
};

}  // namespace spokepad
