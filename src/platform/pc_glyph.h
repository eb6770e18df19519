// The PC characters (code page 437) that the screens draw with, by name: the
// shades and blocks of backgrounds and shadows, the pieces of the frames, the
// markers and arrows. Any other character is itself (a letter, a space).
#pragma once
#include <cstdint>

namespace spokepad {

enum class PcGlyph : uint8_t {
  kSpace = ' ',
  kRightMarker = 16,  // the menu's pointer at the highlighted entry
  kUpArrow = 24,
  kDownArrow = 25,
  kMediumShade = 177,
  kDarkShade = 178,
  kFullBlock = 219,
  kUpperHalfBlock = 223,

  // Single-line frame pieces.
  kLightHorizontal = 196,
  kLightVertical = 179,
  kLightDownRight = 218,
  kLightDownLeft = 191,
  kLightUpRight = 192,
  kLightUpLeft = 217,

  // Double-line frame pieces.
  kDoubleHorizontal = 205,
  kDoubleVertical = 186,
  kDoubleDownRight = 201,
  kDoubleDownLeft = 187,
  kDoubleUpRight = 200,
  kDoubleUpLeft = 188,

  // Corners joining a double vertical to a single horizontal.
  kDownDoubleRightSingle = 214,
  kDownDoubleLeftSingle = 183,
  kUpDoubleRightSingle = 211,
  kUpDoubleLeftSingle = 189,

  // Corners joining a single vertical to a double horizontal.
  kDownSingleRightDouble = 213,
  kDownSingleLeftDouble = 184,
  kUpSingleRightDouble = 212,
  kUpSingleLeftDouble = 190,
};

// The PC code a cell stores for the glyph.
constexpr uint8_t CodeOf(PcGlyph glyph) {
  return static_cast<uint8_t>(glyph);
}

}  // namespace spokepad
