// The graphics library: drivers and fonts held in the program, graphics
// modes on an indexed framebuffer, lines, depth bars, elliptic arcs and text.
// Pixels have (0,0) at the top left, y downwards; everything drawn is
// clipped at the screen's edges. Colours are the 16 PC colours.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/graphics_context.h"
#include "graphics/graphics_errors.h"
#include "graphics/graphics_images.h"
#include "graphics/point.h"

namespace spokepad {

// A driver and one of its modes.
struct DriverAndMode {
  int16_t driver = 0;
  int16_t mode = 0;
};

// The modes of a driver, lowest and highest.
struct ModeRange {
  int16_t low = -1;
  int16_t high = -1;
  bool operator==(const ModeRange&) const = default;
};

// Installation: the driver number (or the first of the drivers an image
// serves) or the font number; negative when the image is refused.
int InstallGraphicsDriver(GraphicsContext& ctx, const GraphicsDriverImage& image);
int InstallStrokedFont(GraphicsContext& ctx, const StrokedFontImage& image);

// The code the last operation that can fail left: 0 for success.
int LastGraphicsError(const GraphicsContext& ctx);

// Driver 0 detects what the terminal can show: a terminal that shows pictures
// is VGA when it has colours and Hercules when it is monochrome; one that
// shows none fails. On success driver and mode hold what was chosen (detection
// picks the driver's highest mode) and that mode is entered. The driver path
// is unused: drivers are held in the program.
void InitGraph(GraphicsContext& ctx, DriverAndMode& chosen, std::string_view driverPath);

// The lowest and highest mode of a driver, -1 and -1 for one not installed.
ModeRange QueryModeRange(const GraphicsContext& ctx, int16_t driver);

// Clears the screen and resets the settings: drawing colour and solid fill in
// the mode's highest colour, font 0 horizontal size 1, current point (0,0).
void EnterGraphicsMode(GraphicsContext& ctx, int mode);
// The mode last entered, also while in text mode.
int CurrentGraphicsMode(const GraphicsContext& ctx);
// Takes the picture away and shows the text screen again, whole.
void ReturnToTextMode(GraphicsContext& ctx);

int ScreenMaxX(const GraphicsContext& ctx);
int ScreenMaxY(const GraphicsContext& ctx);

void SetDrawColour(GraphicsContext& ctx, int colour);
// Font 0 bitmap, 1 Triplex, 3 Sans Serif, 4 Gothic (font_number); size 1-10
// (out-of-range sizes are brought into it).
void ChooseTextStyle(GraphicsContext& ctx, int font, TextDirection direction, int size);
// In the current style; the width is measured along the text.
int TextPixelWidth(const GraphicsContext& ctx, std::string_view text);
int TextPixelHeight(const GraphicsContext& ctx, std::string_view text);
// Horizontal text has its top left corner at `where`. Vertical text reads
// upwards: it stands centred across where.x, from its first character at
// where.y + width - 1 up to its last at where.y.
void DrawTextAt(GraphicsContext& ctx, Point where, std::string_view text);

void MovePenTo(GraphicsContext& ctx, Point to);
// From the current point to `to`, which becomes the current point.
void DrawLineTo(GraphicsContext& ctx, Point to);
// Leaves the current point where it is. The pixels are the same either way round.
void DrawLine(GraphicsContext& ctx, Point from, Point to);
// A face between the corners (in any order) filled with the fill and outlined
// in the drawing colour, a side `depth` pixels to the right and up, and a top
// when asked for.
enum class BarTop : bool { kWithout = false, kWith = true };
void DrawDepthBar(GraphicsContext& ctx, Point corner, Point oppositeCorner, int depth, BarTop top);
void DrawEllipseArc(GraphicsContext& ctx, Point centre, ArcAngles angles, Radii radii);

}  // namespace spokepad
