#include "graphics/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace spokepad {

namespace {

void Plot(Framebuffer& frame, int64_t x, int64_t y, uint8_t value) {
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return;
  frame.pixels[static_cast<size_t>(y) * frame.width + static_cast<size_t>(x)] = value;
}

// round(a / n) for n > 0, halves upwards.
int64_t RoundedQuotient(int64_t a, int64_t n) {
  int64_t twice = 2 * a + n;
  int64_t d = 2 * n;
  int64_t q = twice / d;
  if ((twice % d != 0) && ((twice < 0) != (d < 0))) --q;  // floor
  return q;
}

// Steps along the major axis from a to b (a <= b), visiting only positions
// inside [0, limit).
template <typename PlotAt>
void WalkMajor(int64_t a, int64_t b, int64_t limit, PlotAt plotAt) {
  int64_t from = std::max<int64_t>(a, 0);
  int64_t to = std::min<int64_t>(b, limit - 1);
  for (int64_t m = from; m <= to; ++m) plotAt(m);
}

}  // namespace

void RasterLine(Framebuffer& frame, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t value) {
  int64_t dx = x2 - x1;
  int64_t dy = y2 - y1;
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    int64_t n = x2 - x1;
    if (n == 0) {
      Plot(frame, x1, y1, value);
      return;
    }
    int64_t rise = y2 - y1;
    WalkMajor(x1, x2, frame.width,
              [&](int64_t x) { Plot(frame, x, y1 + RoundedQuotient((x - x1) * rise, n), value); });
  } else {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    int64_t n = y2 - y1;
    int64_t run = x2 - x1;
    WalkMajor(y1, y2, frame.height,
              [&](int64_t y) { Plot(frame, x1 + RoundedQuotient((y - y1) * run, n), y, value); });
  }
}

void RasterFill(Framebuffer& frame, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t value) {
  int64_t left = std::max<int64_t>(std::min(x1, x2), 0);
  int64_t right = std::min<int64_t>(std::max(x1, x2), frame.width - 1);
  int64_t top = std::max<int64_t>(std::min(y1, y2), 0);
  int64_t bottom = std::min<int64_t>(std::max(y1, y2), frame.height - 1);
  for (int64_t y = top; y <= bottom; ++y) {
    for (int64_t x = left; x <= right; ++x) Plot(frame, x, y, value);
  }
}

namespace {

// Whether the angle (degrees) lies on the arc from start over span degrees.
bool OnArc(double angle, double start, double span) {
  double offset = std::fmod(angle - start, 360.0);
  if (offset < 0) offset += 360.0;
  constexpr double kSlack = 1e-9;
  return offset <= span + kSlack || offset >= 360.0 - kSlack;
}

}  // namespace

void RasterEllipseArc(Framebuffer& frame, int64_t cx, int64_t cy, int startAngle, int endAngle,
                      int64_t xRadius, int64_t yRadius, uint8_t value) {
  if (xRadius < 0) xRadius = -xRadius;
  if (yRadius < 0) yRadius = -yRadius;
  double start = std::fmod(static_cast<double>(startAngle), 360.0);
  if (start < 0) start += 360.0;
  double span = static_cast<double>(endAngle) - static_cast<double>(startAngle);
  if (span < 0) span = std::fmod(span, 360.0) + 360.0;
  bool full = span >= 360.0;

  // One quadrant's offsets by the midpoint rule; each is mirrored into all four.
  auto plotMirrored = [&](int64_t ox, int64_t oy) {
    const int64_t signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const auto& s : signs) {
      int64_t px = ox * s[0];
      int64_t up = oy * s[1];  // positive above the centre
      if (!full) {
        double a = std::atan2(xRadius == 0 ? static_cast<double>(up) : up * double(xRadius),
                              yRadius == 0 ? static_cast<double>(px) : px * double(yRadius));
        double degrees = a * 180.0 / std::numbers::pi;
        if (degrees < 0) degrees += 360.0;
        if (!OnArc(degrees, start, span)) continue;
      }
      Plot(frame, cx + px, cy - up, value);
    }
  };

  if (xRadius == 0 || yRadius == 0) {
    if (xRadius == 0) {
      for (int64_t oy = 0; oy <= yRadius; ++oy) plotMirrored(0, oy);
    } else {
      for (int64_t ox = 0; ox <= xRadius; ++ox) plotMirrored(ox, 0);
    }
    return;
  }

  // The midpoint rule with decision values scaled by 4, so they stay whole
  // numbers; 128-bit so that no radius an int can hold overflows them.
  using Wide = __int128;
  const Wide rx2 = Wide(xRadius) * xRadius;
  const Wide ry2 = Wide(yRadius) * yRadius;
  int64_t x = 0;
  int64_t y = yRadius;
  // First region (slope above -1): the midpoint (x + 1, y - 1/2).
  Wide d = 4 * ry2 - 4 * rx2 * yRadius + rx2;
  while (ry2 * x < rx2 * y) {
    plotMirrored(x, y);
    if (d >= 0) {
      d -= 8 * rx2 * (y - 1);
      --y;
    }
    d += 4 * ry2 * (2 * x + 3);
    ++x;
  }
  // Second region: the midpoint (x + 1/2, y - 1).
  d = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * Wide(y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    plotMirrored(x, y);
    if (d <= 0) {
      d += 8 * ry2 * (x + 1);
      ++x;
    }
    d += 4 * rx2 * (3 - 2 * Wide(y));
    --y;
  }
}

}  // namespace spokepad
