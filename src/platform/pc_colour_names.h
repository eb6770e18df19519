// The names of the 16 PC text and drawing colours, in the PC's numbering:
// the eight dark colours, then their bright versions. The names are values of
// their own type, so an argument that wants a colour takes only a named one,
// while arithmetic and the screen's cells still see the number.
#pragma once
#include <cstdint>

namespace spokepad::pc_colour {

enum PcColour : uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// The colour a stored number (a cell's colour, the low four bits) names.
constexpr PcColour PcColourOf(int number) {
  return static_cast<PcColour>(number & 0x0f);
}

}  // namespace spokepad::pc_colour
