/*
 * Builds the driver and font images from constant tables. Each function returns a small value
 * holding the signature that installation asks for and views of static data, so images can be
 * copied freely and nothing needs freeing.
 */
#include "graphics/graphics_images.h"

#include "graphics/fonts/stroked_font_data.h"

namespace spokepad {

namespace {

// CGA's four-colour modes each have their fixed palette; its high mode has two colours.
constexpr GraphicsModeInfo kCgaModes[] = {
    {320, 200, 4, {0, 10, 12, 14}},
    {320, 200, 4, {0, 11, 13, 15}},
    {320, 200, 4, {0, 2, 4, 6}},
    {320, 200, 4, {0, 3, 5, 7}},
    {640, 200, 2, {}},
};
// A mode's number is its place in the list, so 640x350 is mode 1 for both EGA and VGA; the
// palettes stay empty because only four-colour modes draw through one.
constexpr GraphicsModeInfo kEgaModes[] = {{640, 200, 16, {}}, {640, 350, 16, {}}};
constexpr GraphicsModeInfo kVgaModes[] = {
    {640, 200, 16, {}}, {640, 350, 16, {}}, {640, 480, 16, {}}};
constexpr GraphicsModeInfo kHerculesModes[] = {{720, 348, 2, {}}};

constexpr DriverModeTable kCgaDrivers[] = {{driver_number::kCga, "CGA", kCgaModes}};
// EGA stands first, so installing this image reports EGA's number although VGA comes with it.
constexpr DriverModeTable kEgaVgaDrivers[] = {{driver_number::kEga, "EGA", kEgaModes},
                                              {driver_number::kVga, "VGA", kVgaModes}};
constexpr DriverModeTable kHerculesDrivers[] = {
    {driver_number::kHercules, "Hercules", kHerculesModes}};

}  // namespace

GraphicsDriverImage CgaDriverImage() {
  return {kDriverImageSignature, "CGA", kCgaDrivers};
}
GraphicsDriverImage EgaVgaDriverImage() {
  return {kDriverImageSignature, "EGA/VGA", kEgaVgaDrivers};
}
GraphicsDriverImage HerculesDriverImage() {
  return {kDriverImageSignature, "Herc", kHerculesDrivers};
}

StrokedFontImage GothicFontImage() {
  return {kFontImageSignature, font_number::kGothic, &GothicFontData()};
}
StrokedFontImage SansSerifFontImage() {
  return {kFontImageSignature, font_number::kSansSerif, &SansSerifFontData()};
}
StrokedFontImage TriplexFontImage() {
  return {kFontImageSignature, font_number::kTriplex, &TriplexFontData()};
}

}  // namespace spokepad
