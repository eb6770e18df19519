// Places and sizes on the graphics screen, in pixels with (0,0) at the top
// left and y downwards. The drawing operations take these rather than rows of
// bare integers, so an x cannot be passed where a y is wanted.
#pragma once

namespace spokepad {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// The part of an ellipse's outline to draw, in degrees anticlockwise from
// 3 o'clock.
struct ArcAngles {
  int start = 0;
  int end = 360;
};

// An ellipse's half width and half height.
struct Radii {
  int x = 0;
  int y = 0;
};

}  // namespace spokepad
