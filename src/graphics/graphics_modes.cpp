// Installing drivers and fonts, detection, entering and leaving graphics modes.
#include <algorithm>

#include "graphics/fonts/stroked_font_data.h"
#include "graphics/graphics.h"

namespace spokepad {

namespace {

using namespace graphics_error;

// With both sides held to this bound, a mode has at most 4096 * 4096 = 16,777,216 pixels.
constexpr int kLargestModeSide = 4096;

// The colour counts are the ones PixelValue tells apart: 2, 4, and 16 through its default case.
// Refusing an empty mode list keeps modes.size() - 1 a valid index for InitGraph and
// QueryModeRange.
bool ValidModeTable(const DriverModeTable& table) {
  if (table.number <= 0 || table.modes.empty()) return false;
  return std::all_of(table.modes.begin(), table.modes.end(), [](const GraphicsModeInfo& m) {
    bool colours = m.colours == 2 || m.colours == 4 || m.colours == 16;
    return colours && m.width > 0 && m.height > 0 && m.width <= kLargestModeSide &&
           m.height <= kLargestModeSide;
  });
}

// Checked once here so that drawing can index without checks: GlyphOf relies on the exact glyph
// count, and DrawStrokedText on each glyph's run of points lying inside the shared list. A run may
// end exactly at the end, such as first 90 and count 10 in a list of 100.
bool ValidFont(const StrokedFontData* data) {
  if (data == nullptr || data->glyphs.size() != static_cast<size_t>(kStrokedGlyphCount)) {
    return false;
  }
  if (data->top >= data->bottom) return false;
  return std::all_of(data->glyphs.begin(), data->glyphs.end(), [&](const StrokedGlyph& g) {
    return g.left <= g.right && size_t(g.first) + g.count <= data->points.size();
  });
}

// The pointer leads into g.drivers, so it must not be held across InstallGraphicsDriver, which may
// overwrite or move the entries.
const InstalledDriver* FindDriver(const GraphicsLibrary& g, int16_t number) {
  for (const InstalledDriver& d : g.drivers) {
    if (d.number == number) return &d;
  }
  return nullptr;
}

}  // namespace

// Every table is checked before the first is stored, so one bad table leaves the installed drivers
// as they were. Success returns the number of the image's first driver, failure the error code
// that is also left in lastError.
int InstallGraphicsDriver(GraphicsContext& ctx, const GraphicsDriverImage& image) {
  GraphicsLibrary& g = ctx.graphics;
  bool valid = image.signature == kDriverImageSignature && !image.drivers.empty() &&
               std::all_of(image.drivers.begin(), image.drivers.end(), ValidModeTable);
  if (!valid) {
    g.lastError = kInvalidDriverImage;
    return kInvalidDriverImage;
  }
  for (const DriverModeTable& table : image.drivers) {
    InstalledDriver driver{table.number, table.name, {table.modes.begin(), table.modes.end()}};
    // Replacing an entry with the same number keeps numbers unique, which lets FindDriver stop at
    // its first match. If one image repeats a number, its last table wins.
    auto same = std::find_if(g.drivers.begin(), g.drivers.end(),
                             [&](const InstalledDriver& d) { return d.number == table.number; });
    if (same != g.drivers.end()) {
      *same = std::move(driver);
    } else {
      g.drivers.push_back(std::move(driver));
    }
  }
  g.lastError = kOk;
  return image.drivers.front().number;
}

// The list keeps the pointer and not a copy, so the font data must outlive its use for drawing.
// Reinstalling a number swaps the data for later text.
int InstallStrokedFont(GraphicsContext& ctx, const StrokedFontImage& image) {
  GraphicsLibrary& g = ctx.graphics;
  if (image.signature != kFontImageSignature || !ValidFont(image.data)) {
    g.lastError = kInvalidFontImage;
    return kInvalidFontImage;
  }
  // kBitmap stays reserved because FontFor takes it to mean that no stroked font is chosen.
  if (image.fontNumber <= font_number::kBitmap || image.fontNumber > 10) {
    g.lastError = kInvalidFontNumber;
    return kInvalidFontNumber;
  }
  auto same = std::find_if(g.fonts.begin(), g.fonts.end(),
                           [&](const InstalledFont& f) { return f.number == image.fontNumber; });
  if (same != g.fonts.end()) {
    same->data = image.data;
  } else {
    g.fonts.push_back({image.fontNumber, image.data});
  }
  g.lastError = kOk;
  return image.fontNumber;
}

int LastGraphicsError(const GraphicsContext& ctx) {
  return ctx.graphics.lastError;
}

// `chosen` is written only after every check has passed, so a failed call leaves the caller's
// request unchanged and the reason in lastError.
void InitGraph(GraphicsContext& ctx, DriverAndMode& chosen, std::string_view /*driverPath*/) {
  const int16_t driver = chosen.driver;
  GraphicsLibrary& g = ctx.graphics;
  if (ctx.display.Probe() == PictureDisplay::Capability::None) {
    g.lastError = kNoDisplay;
    return;
  }
  int16_t chosenDriver = driver;
  int16_t chosenMode = chosen.mode;
  bool detect = driver == driver_number::kDetect;
  if (detect) {
    chosenDriver = ctx.console.HasColour() ? driver_number::kVga : driver_number::kHercules;
  }
  const InstalledDriver* found = FindDriver(g, chosenDriver);
  if (found == nullptr) {
    g.lastError = kDriverNotInstalled;
    return;
  }
  // Detection ignores the requested mode and takes the last in the table, so three modes give mode
  // 2.
  if (detect) chosenMode = static_cast<int16_t>(found->modes.size() - 1);
  if (chosenMode < 0 || chosenMode >= static_cast<int>(found->modes.size())) {
    g.lastError = kInvalidMode;
    return;
  }
  // Both fields must be set before EnterGraphicsMode, which finds the mode table through them.
  g.initialised = true;
  g.driver = chosenDriver;
  chosen = {chosenDriver, chosenMode};
  EnterGraphicsMode(ctx, chosenMode);
}

ModeRange QueryModeRange(const GraphicsContext& ctx, int16_t driver) {
  const InstalledDriver* found = FindDriver(ctx.graphics, driver);
  if (found == nullptr) return ModeRange{-1, -1};
  return ModeRange{0, static_cast<int16_t>(found->modes.size() - 1)};
}

// Also usable after ReturnToTextMode without another InitGraph, since the driver stays chosen. A
// refused mode leaves the current picture and drawing state alone, while entering the same mode
// again resets them.
void EnterGraphicsMode(GraphicsContext& ctx, int mode) {
  GraphicsLibrary& g = ctx.graphics;
  const InstalledDriver* found = g.initialised ? FindDriver(g, g.driver) : nullptr;
  if (found == nullptr) {
    g.lastError = kNotInitialised;
    return;
  }
  if (mode < 0 || mode >= static_cast<int>(found->modes.size())) {
    g.lastError = kInvalidMode;
    return;
  }
  g.mode = found->modes[static_cast<size_t>(mode)];
  g.currentMode = mode;
  g.frame.Resize(g.mode.width, g.mode.height);  // also forgets the texts drawn before
  g.frame.twoColour = g.mode.colours == 2;
  // Drawing starts in the highest colour number: 15 of 16, or 1 of 2, which PixelValue turns into
  // pixel value 15.
  g.drawColour = g.mode.colours - 1;
  g.fillColour = g.mode.colours - 1;
  g.textStyle = TextStyle{};
  g.penX = 0;
  g.penY = 0;
  g.inGraphicsMode = true;
  g.lastError = kOk;
}

int CurrentGraphicsMode(const GraphicsContext& ctx) {
  return ctx.graphics.currentMode;
}

// Does nothing outside graphics mode, so a repeated call is harmless. The frame and currentMode
// keep their last values.
void ReturnToTextMode(GraphicsContext& ctx) {
  GraphicsLibrary& g = ctx.graphics;
  if (!g.inGraphicsMode) return;
  g.inGraphicsMode = false;
  ctx.display.HidePicture();
  ctx.console.Present(ctx.screen);
}

int ScreenMaxX(const GraphicsContext& ctx) {
  return ctx.graphics.frame.width - 1;
}
int ScreenMaxY(const GraphicsContext& ctx) {
  return ctx.graphics.frame.height - 1;
}

// The number is stored as given and reduced by PixelValue when text is drawn, so 17 draws as 1 in
// a 16-colour mode. EnterGraphicsMode overwrites it, so set it after entering.
void SetDrawColour(GraphicsContext& ctx, int colour) {
  ctx.graphics.drawColour = colour;
}

}  // namespace spokepad
