// Scaling a frame down for a pixel picture without smearing its small texts.
// Reduced with the rest, an 8x8 glyph loses strokes ("208" reads "20B"), so
// the texts of the 8x8 font are left out of the reduction and drawn anew
// over it, at their scaled places, with the font's own glyphs: inside a
// text's box there are then only its glyph pixels and its background.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

namespace spokepad {

// Where a text of the frame stands in the scaled picture.
struct PlacedText {
  size_t index = 0;  // in frame.texts
  int left = 0;      // the box, inclusive, in the picture's pixels
  int top = 0;
  int right = 0;
  int bottom = 0;
  int magnification = 1;   // picture pixels per font pixel, each way
  uint8_t background = 0;  // PC colour of the box's pixels other than the glyphs'
};

// The frame at width x height, smaller than it at least one way: each pixel
// takes the commonest colour other than black of its patch of the frame,
// black when it has none, so no line of one pixel falls between the rows or
// columns kept. `placed`, when given, receives the texts drawn anew. A text
// whose pixels something drawn later has covered, or whose box would meet
// the box of a text placed before it, stays as pixels of the frame.
std::vector<uint8_t> ScaleDownWithCrispTexts(const Framebuffer& frame, int width, int height,
                                             std::vector<PlacedText>* placed = nullptr);

// The pixels (PC colour numbers) of a box of the scaled picture as a text
// placed there must show them: its glyphs over its background.
std::vector<uint8_t> CrispTextPixels(const Framebuffer& frame, const PlacedText& placed);

}  // namespace spokepad
