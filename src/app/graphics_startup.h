// The graphics steps of start-up (installing the drivers and fonts held in the
// program, checking that graphics can be used) and the graphic farewell.
#pragma once
#include "app/context.h"
#include "graphics/graphics_images.h"

namespace spokepad {

// The six images in the order they are installed.
struct GraphicsImages {
  GraphicsDriverImage cga;
  GraphicsDriverImage egaVga;
  GraphicsDriverImage hercules;
  StrokedFontImage gothic;
  StrokedFontImage sansSerif;
  StrokedFontImage triplex;
};
GraphicsImages BuiltInGraphicsImages();

// Installs the drivers CGA, EGA/VGA, Hercules, then the fonts Gothic, Sans
// Serif, Triplex. False after a failure: the line naming the image and the
// library's error text has been added to ctx.exitOutput.
bool InstallGraphicsImages(Context& ctx);
bool InstallGraphicsImages(Context& ctx, const GraphicsImages& images);
// Adds "<name>: <error text of the last graphics error>" to ctx.exitOutput.
bool AbortGraphicsInstall(Context& ctx, const char* name);

// Clears the text screen, detects the display and fills ctx.graphicsSetup,
// leaving the library's current mode at the driver's highest mode. False
// when graphics cannot be used: "Graphics error:", the error text and
// "Program aborted..." have been added to ctx.exitOutput.
bool CheckGraphics(Context& ctx);

// Arcs and a line of thanks in the highest mode, until a key is pressed.
void ShowGraphicFarewell(Context& ctx);

}  // namespace spokepad
