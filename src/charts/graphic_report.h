// The graphic report behind the main menu's "Graphic Report": a bike and a
// time are chosen, and six charts of the matching rides follow one another
// in graphics mode, each until a key or about twenty seconds.
#pragma once
#include "rides/ride_context.h"

namespace spokepad {

// Ends back in text mode on a cleared screen, or earlier (still in text
// mode) after Escape at a choice or when there is nothing to draw.
void ShowGraphicReport(RideContext& ctx);

}  // namespace spokepad
