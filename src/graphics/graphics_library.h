// The graphics library's state: the program's own drawing code on an indexed
// framebuffer, shown in the terminal by the picture display. The operations
// live in graphics/graphics.h.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/pc_colour_names.h"

namespace spokepad {

struct StrokedFontData;

// One graphics mode of a driver. Four-colour modes draw colours 0-3 through
// their palette of PC colours; two-colour modes light every non-zero colour.
struct GraphicsModeInfo {
  int width = 0;
  int height = 0;
  int colours = 16;  // 2, 4 or 16
  std::array<uint8_t, 4> palette{};
};

// A driver as the library knows it once its image is installed.
struct InstalledDriver {
  int16_t number = 0;
  std::string_view name;
  std::vector<GraphicsModeInfo> modes;  // mode numbers from 0
};

enum class TextDirection : uint8_t {
  kHorizontal = 0,
  kVertical = 1,  // reading upwards
};

struct TextStyle {
  int font = 0;  // 0 the 8x8 bitmap font, 1 Triplex, 3 Sans Serif, 4 Gothic
  TextDirection direction = TextDirection::kHorizontal;
  int size = 1;  // magnification 1-10
};

struct InstalledFont {
  int number = 0;
  const StrokedFontData* data = nullptr;
};

struct GraphicsLibrary {
  Framebuffer frame;
  bool inGraphicsMode = false;
  int currentMode = 0;

  std::vector<InstalledDriver> drivers;
  std::vector<InstalledFont> fonts;
  bool initialised = false;  // InitGraph succeeded
  int16_t driver = 0;        // the driver InitGraph settled on
  GraphicsModeInfo mode;     // the mode last entered
  int lastError = 0;

  // Drawing settings; EnterGraphicsMode resets them.
  int drawColour = pc_colour::kWhite;
  int fillColour = pc_colour::kWhite;
  TextStyle textStyle;
  int penX = 0;
  int penY = 0;
};

}  // namespace spokepad
