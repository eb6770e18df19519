// Pixel rules of the drawing operations, on a framebuffer, clipped at its edges.
// Coordinates are 64-bit so no sum of screen values can overflow.
#pragma once
#include <cstdint>

#include "graphics/point.h"
#include "platform/framebuffer.h"

namespace spokepad {

struct PixelPoint {
  int64_t x = 0;
  int64_t y = 0;
};

// An ellipse's half width and half height, in pixels.
struct PixelRadii {
  int64_t x = 0;
  int64_t y = 0;
};

// Both end points included. The pixels do not depend on which end comes first:
// along the longer axis every pixel is set, across it the exact position is
// rounded, halves towards the far end.
void RasterLine(Framebuffer& frame, PixelPoint from, PixelPoint to, uint8_t value);

// Every pixel of the rectangle between the corners, edges included.
void RasterFill(Framebuffer& frame, PixelPoint corner, PixelPoint oppositeCorner, uint8_t value);

// The outline of an ellipse about `centre` where the point's parametric angle
// (cos a * radii.x, -sin a * radii.y), in degrees anticlockwise from 3 o'clock,
// lies from angles.start to angles.end. An end at or beyond a full turn past
// the start gives the whole ellipse.
void RasterEllipseArc(Framebuffer& frame, PixelPoint centre, ArcAngles angles, PixelRadii radii,
                      uint8_t value);

}  // namespace spokepad
