// The driver and font images held in the program. Installing an image makes
// its drivers or its font known to the library; no file is read.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/graphics_library.h"

namespace spokepad {

namespace driver_number {
inline constexpr int16_t kDetect = 0;
inline constexpr int16_t kCga = 1;
inline constexpr int16_t kEga = 3;
inline constexpr int16_t kHercules = 7;
inline constexpr int16_t kVga = 9;
}  // namespace driver_number

namespace font_number {
inline constexpr int kBitmap = 0;
inline constexpr int kTriplex = 1;
inline constexpr int kSansSerif = 3;
inline constexpr int kGothic = 4;
}  // namespace font_number

// An image must carry its signature to be accepted: a damaged image is refused.
inline constexpr uint32_t kDriverImageSignature = 0x44475053;  // "SPGD"
inline constexpr uint32_t kFontImageSignature = 0x46475053;    // "SPGF"

struct DriverModeTable {
  int16_t number = 0;
  std::string_view name;
  std::span<const GraphicsModeInfo> modes;
};

struct GraphicsDriverImage {
  uint32_t signature = 0;
  std::string_view name;
  std::span<const DriverModeTable> drivers;  // the drivers the image serves
};

struct StrokedFontImage {
  uint32_t signature = 0;
  int fontNumber = 0;
  const StrokedFontData* data = nullptr;
};

GraphicsDriverImage CgaDriverImage();
GraphicsDriverImage EgaVgaDriverImage();  // serves EGA and VGA
GraphicsDriverImage HerculesDriverImage();

StrokedFontImage GothicFontImage();
StrokedFontImage SansSerifFontImage();
StrokedFontImage TriplexFontImage();

}  // namespace spokepad
