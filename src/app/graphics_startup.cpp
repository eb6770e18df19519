/*
 * Puts the built-in drivers and fonts into the graphics library, tries out the display and draws
 * the closing picture. The steps are tied together through ctx: CheckGraphics records the driver
 * and the highest mode in ctx.graphicsSetup, and ShowGraphicFarewell reads both, so it belongs
 * after a successful check. Failures are not printed here: their lines collect in ctx.exitOutput
 * and the caller gets false.
 */
#include "app/graphics_startup.h"

#include <string>

#include "graphics/graphics.h"
#include "platform/pc_colour_names.h"
#include "toolkit/toolkit.h"

namespace spokepad {

// The values fill the members by position. The three drivers share one type, as do the three
// fonts, so two of them swapped would still compile and then be reported under each other's names.
GraphicsImages BuiltInGraphicsImages() {
  return {CgaDriverImage(),  EgaVgaDriverImage(),  HerculesDriverImage(),
          GothicFontImage(), SansSerifFontImage(), TriplexFontImage()};
}

bool InstallGraphicsImages(Context& ctx) {
  return InstallGraphicsImages(ctx, BuiltInGraphicsImages());
}

bool InstallGraphicsImages(Context& ctx, const GraphicsImages& images) {
  if (InstallGraphicsDriver(ctx, images.cga) < 0) return AbortGraphicsInstall(ctx, "CGA");
  if (InstallGraphicsDriver(ctx, images.egaVga) < 0) return AbortGraphicsInstall(ctx, "EGA/VGA");
  if (InstallGraphicsDriver(ctx, images.hercules) < 0) return AbortGraphicsInstall(ctx, "Herc");
  if (InstallStrokedFont(ctx, images.gothic) < 0) return AbortGraphicsInstall(ctx, "Gothic");
  if (InstallStrokedFont(ctx, images.sansSerif) < 0) return AbortGraphicsInstall(ctx, "SansSerif");
  if (InstallStrokedFont(ctx, images.triplex) < 0) return AbortGraphicsInstall(ctx, "Triplex");
  return true;
}

// Has to run straight after the failed install, as it asks the library for its last error. It
// returns false so that the caller can pass the failure on in one statement.
bool AbortGraphicsInstall(Context& ctx, const char* name) {
  ctx.exitOutput.push_back(std::string(name) + ": " + GraphicsErrorText(LastGraphicsError(ctx)));
  return false;
}

bool CheckGraphics(Context& ctx) {
  ClearScreen(ctx);
  GraphicsSetup& setup = ctx.graphicsSetup;
  DriverAndMode chosen{driver_number::kDetect, setup.mode};
  InitGraph(ctx, chosen, "");
  // Copied back before the result is tested, so the setup is overwritten even when the check
  // fails.
  setup.driver = chosen.driver;
  setup.mode = chosen.mode;
  const int result = LastGraphicsError(ctx);
  if (result != graphics_error::kOk) {
    ctx.exitOutput.push_back("Graphics error:");
    ctx.exitOutput.push_back(GraphicsErrorText(result));
    ctx.exitOutput.push_back("Program aborted...");
    return false;
  }
  const ModeRange modes = QueryModeRange(ctx, setup.driver);
  setup.lowMode = modes.low;
  setup.highMode = modes.high;
  EnterGraphicsMode(ctx, setup.highMode);
  ReturnToTextMode(ctx);
  return true;
}

void ShowGraphicFarewell(Context& ctx) {
  ClearScreen(ctx);
  EnterGraphicsMode(ctx, ctx.graphicsSetup.highMode);
  const int maxX = ScreenMaxX(ctx);
  const int maxY = ScreenMaxY(ctx);
  const int cx = maxX / 2;
  const int cy = maxY / 2;

  SetDrawColour(ctx, pc_colour::kBrown);
  DrawEllipseArc(ctx, {cx, cy}, {0, 180}, {maxX / 3, maxY / 5});
  DrawEllipseArc(ctx, {cx, cy}, {0, 180}, {maxX / 3, maxY / 15});
  DrawEllipseArc(ctx, {cx, cy}, {180, 360}, {maxX / 3, maxY / 15});
  // The division comes first and drops its remainder: with maxX 639 the two centres lie at 3 * 63
  // = 189 and 7 * 63 = 441, each arc 42 wide.
  DrawEllipseArc(ctx, {3 * (maxX / 10), cy}, {270, 360}, {maxX / 15, maxY / 3});
  DrawEllipseArc(ctx, {7 * (maxX / 10), cy}, {180, 270}, {maxX / 15, maxY / 3});

  SetDrawColour(ctx, pc_colour::kLightGreen);
  ChooseTextStyle(ctx, font_number::kSansSerif, TextDirection::kHorizontal,
                  ctx.graphicsSetup.driver == driver_number::kCga ? 1 : 3);
  // Not a slip for the program's name: the farewell picture has always read
  // this way, and it stays as users know it.
  const std::string thanks = "Thanks for using PEDALPAD";
  DrawTextAt(ctx, {(maxX - TextPixelWidth(ctx, thanks)) / 2, 7 * (maxY / 8)}, thanks);

  ReadKey(ctx);
  ReturnToTextMode(ctx);
}

}  // namespace spokepad
