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

// Straight lines and fills are most of what a chart draws (a bar chart of
// many rides is mostly bars a pixel wide), so they are set run by run
// instead of pixel by pixel.

// The positions from `from` to `to` along one axis, both included.
struct Span {
  int64_t from = 0;
  int64_t to = 0;
};

// Row y over the columns of the span (from <= to), clipped.
void HorizontalRun(Framebuffer& frame, int64_t y, Span columns, uint8_t value) {
  if (y < 0 || y >= frame.height) return;
  const int64_t a = std::max<int64_t>(columns.from, 0);
  const int64_t b = std::min<int64_t>(columns.to, frame.width - 1);
  if (a > b) return;
  std::fill_n(frame.pixels.begin() + static_cast<ptrdiff_t>(y * frame.width + a), b - a + 1, value);
}

// Column x over the rows of the span (from <= to), clipped.
void VerticalRun(Framebuffer& frame, int64_t x, Span rows, uint8_t value) {
  if (x < 0 || x >= frame.width) return;
  const int64_t a = std::max<int64_t>(rows.from, 0);
  const int64_t b = std::min<int64_t>(rows.to, frame.height - 1);
  if (a > b) return;
  // The stride in a local: stores through a byte pointer could alias the
  // frame's width, which would have it read again for every pixel.
  const size_t stride = static_cast<size_t>(frame.width);
  uint8_t* p = frame.pixels.data() + static_cast<size_t>(a) * stride + static_cast<size_t>(x);
  for (int64_t y = a; y <= b; ++y, p += stride) *p = value;
}

// How far a line goes across its longer axis (rise) for how far along it (run).
struct Slope {
  int64_t rise = 0;
  int64_t run = 1;
};

// Visits the positions m from a to b (a <= b, the span) inside [0, limit)
// with the offset across the line at each, round((m - a) * rise / n) with
// halves upwards, for 0 < n (the run) and |rise| <= n. The offset is carried
// from step to step as a quotient and remainder of a 128-bit start, so
// neither a division per pixel nor an overflow at far-off end points is
// needed.
template <typename PlotAt>
void WalkLine(Span along, int64_t limit, Slope slope, PlotAt plotAt) {
  const int64_t a = along.from;
  const int64_t rise = slope.rise;
  const int64_t n = slope.run;
  const int64_t from = std::max<int64_t>(a, 0);
  const int64_t to = std::min<int64_t>(along.to, limit - 1);
  if (from > to) return;
  // offset(m) = floor((2 (m - a) rise + n) / 2n), which is 0 with n left
  // over at the start itself.
  int64_t offset = 0;
  int64_t rest = n;
  if (from != a) {
    using Wide = __int128;
    const Wide twoN = Wide(2) * n;
    const Wide start = Wide(2) * (from - a) * rise + n;
    Wide q = start / twoN;
    Wide r = start % twoN;
    if (r < 0) {
      r += twoN;
      --q;
    }
    offset = static_cast<int64_t>(q);
    rest = static_cast<int64_t>(r);
  }
  const int64_t step = 2 * rise;
  const int64_t whole = 2 * n;
  for (int64_t m = from; m <= to; ++m) {
    plotAt(m, offset);
    rest += step;
    if (rest >= whole) {
      rest -= whole;
      ++offset;
    } else if (rest < 0) {
      rest += whole;
      --offset;
    }
  }
}

}  // namespace

void RasterLine(Framebuffer& frame, PixelPoint from, PixelPoint to, uint8_t value) {
  int64_t x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
  if (y1 == y2) {
    HorizontalRun(frame, y1, {std::min(x1, x2), std::max(x1, x2)}, value);
    return;
  }
  if (x1 == x2) {
    VerticalRun(frame, x1, {std::min(y1, y2), std::max(y1, y2)}, value);
    return;
  }
  int64_t dx = x2 - x1;
  int64_t dy = y2 - y1;
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    WalkLine({x1, x2}, frame.width, {y2 - y1, x2 - x1},
             [&](int64_t x, int64_t offset) { Plot(frame, x, y1 + offset, value); });
  } else {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    WalkLine({y1, y2}, frame.height, {x2 - x1, y2 - y1},
             [&](int64_t y, int64_t offset) { Plot(frame, x1 + offset, y, value); });
  }
}

void RasterFill(Framebuffer& frame, PixelPoint corner, PixelPoint oppositeCorner, uint8_t value) {
  const int64_t left = std::min(corner.x, oppositeCorner.x);
  const int64_t right = std::max(corner.x, oppositeCorner.x);
  const int64_t top = std::max<int64_t>(std::min(corner.y, oppositeCorner.y), 0);
  const int64_t bottom = std::min<int64_t>(std::max(corner.y, oppositeCorner.y), frame.height - 1);
  if (left == right) {
    VerticalRun(frame, left, {top, bottom}, value);
    return;
  }
  for (int64_t y = top; y <= bottom; ++y) HorizontalRun(frame, y, {left, right}, value);
}

namespace {

// An arc from `start` over `span` degrees, both in [0, 360) and [0, 360].
struct DegreeArc {
  double start = 0;
  double span = 0;
};

// Whether the angle (degrees) lies on the arc.
bool OnArc(double angle, DegreeArc arc) {
  double offset = std::fmod(angle - arc.start, 360.0);
  if (offset < 0) offset += 360.0;
  constexpr double kSlack = 1e-9;
  return offset <= arc.span + kSlack || offset >= 360.0 - kSlack;
}

// The arc an ellipse's angles (whole degrees, counterclockwise from three
// o'clock) mark: its start brought into [0, 360), its span into [0, 360] or
// beyond for a whole turn.
DegreeArc ArcOfAngles(ArcAngles angles) {
  double start = std::fmod(static_cast<double>(angles.start), 360.0);
  if (start < 0) start += 360.0;
  double span = static_cast<double>(angles.end) - static_cast<double>(angles.start);
  if (span < 0) span = std::fmod(span, 360.0) + 360.0;
  return {start, span};
}

// Plots the points of one quadrant of an ellipse, each mirrored into all four
// and kept where its angle lies on the arc.
struct MirroredArcPlot {
  Framebuffer& frame;
  PixelPoint centre;
  int64_t xRadius;
  int64_t yRadius;
  DegreeArc arc;
  uint8_t value;

  bool Whole() const { return arc.span >= 360.0; }

  // The angle (degrees in [0, 360)) of an offset from the centre, measured on
  // the circle the ellipse is squeezed from.
  double DegreesOf(int64_t px, int64_t up) const {
    const auto real = [](int64_t n) { return static_cast<double>(n); };
    const double a = std::atan2(xRadius == 0 ? real(up) : real(up) * real(xRadius),
                                yRadius == 0 ? real(px) : real(px) * real(yRadius));
    const double degrees = a * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
  }

  void operator()(int64_t ox, int64_t oy) const {
    constexpr int64_t kSigns[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const auto& s : kSigns) {
      const int64_t px = ox * s[0];
      const int64_t up = oy * s[1];  // positive above the centre
      if (!Whole() && !OnArc(DegreesOf(px, up), arc)) continue;
      Plot(frame, centre.x + px, centre.y - up, value);
    }
  }
};

// The points of an ellipse's quadrant by the midpoint rule, with decision
// values scaled by 4 so they stay whole numbers; 128-bit so that no radius an
// int can hold overflows them. Both radii above 0.
template <typename PlotQuadrant>
void WalkEllipseQuadrant(int64_t xRadius, int64_t yRadius, const PlotQuadrant& plot) {
  using Wide = __int128;
  const Wide rx2 = Wide(xRadius) * xRadius;
  const Wide ry2 = Wide(yRadius) * yRadius;
  int64_t x = 0;
  int64_t y = yRadius;
  // First region (slope above -1): the midpoint (x + 1, y - 1/2).
  Wide d = 4 * ry2 - 4 * rx2 * yRadius + rx2;
  while (ry2 * x < rx2 * y) {
    plot(x, y);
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
    plot(x, y);
    if (d <= 0) {
      d += 8 * ry2 * (x + 1);
      ++x;
    }
    d += 4 * rx2 * (3 - 2 * Wide(y));
    --y;
  }
}

}  // namespace

void RasterEllipseArc(Framebuffer& frame, PixelPoint centre, ArcAngles angles, PixelRadii radii,
                      uint8_t value) {
  const int64_t xRadius = radii.x < 0 ? -radii.x : radii.x;
  const int64_t yRadius = radii.y < 0 ? -radii.y : radii.y;
  const MirroredArcPlot plot{frame, centre, xRadius, yRadius, ArcOfAngles(angles), value};
  // A flat ellipse is a line through the centre.
  if (xRadius == 0) {
    for (int64_t oy = 0; oy <= yRadius; ++oy) plot(0, oy);
  } else if (yRadius == 0) {
    for (int64_t ox = 0; ox <= xRadius; ++ox) plot(ox, 0);
  } else {
    WalkEllipseQuadrant(xRadius, yRadius, plot);
  }
}

}  // namespace spokepad
