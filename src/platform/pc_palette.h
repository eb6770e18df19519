// The PC's palette: the 16 colours (named in platform/pc_colour_names.h) as
// red, green and blue, and the colour a framebuffer pixel shows as.
#pragma once
#include <array>
#include <cstdint>

#include "platform/framebuffer.h"
#include "platform/pc_colour_names.h"

namespace spokepad {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr std::array<Rgb, 16> kPcColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The PC colour number a pixel shows: on a two-colour screen every lit pixel is white.
inline uint8_t ShownColour(const Framebuffer& frame, uint8_t value) {
  if (frame.twoColour) return value != 0 ? pc_colour::kWhite : pc_colour::kBlack;
  return value & 15;
}

}  // namespace spokepad
