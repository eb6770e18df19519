#include "app/program.h"

#include <future>

#include "app/graphics_startup.h"
#include "app/main_menu.h"
#include "app/menu_dispatch.h"
#include "app/screens.h"
#include "platform/pc_colour_names.h"
#include "reports/printer_setup_file.h"
#include "rides/ride_file.h"
#include "toolkit/message_boxes.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

// Notes what the console looked like at start-up, for RestoreStartupMode.
void PrepareToolkit(Context& ctx) {
  ctx.toolkit.startupCursor = ctx.screen.cursor;
  ctx.toolkit.startupCursor.visible = true;
  ctx.toolkit.pickList = PickListSettings{};
  ctx.screen.cursor.visible = false;
}

}  // namespace

int RunProgram(Context& ctx) {
  PrepareToolkit(ctx);
  // The ride file is opened here, so that a file that cannot be opened shows
  // its problem box before the title as always; but the title needs no rides,
  // so a large diary is read while it waits for its key, and the title comes
  // as soon for a million rides as for a season's.
  OpenedRideFile rideFile = OpenRideFileForLoading(ctx);
  LoadPrinterSetup(ctx);
  // From here until the rides are taken nothing else uses the data folder.
  std::future<RideTable> rides = StartReadingRideFile(ctx.dataFolder, rideFile);
  // Without graphics the program ends here with exit code 1; main prints the
  // failure lines once the terminal is back.
  if (!InstallGraphicsImages(ctx)) return 1;
  if (!CheckGraphics(ctx)) return 1;
  ShowTitleScreen(ctx);
  TakeLoadedRides(ctx, rides);
  // Told before anything is tried, so that the problem box a save then
  // shows (which Escape leaves) comes as no surprise.
  if (ctx.diaryReadOnly) {
    ShowMessageBox(ctx, "This diary is read-only:", "its rides and lists can be shown,",
                   "but nothing can be saved in its folder", "");
  }
  RunMainLoop(ctx);
  return 0;
}

void ShowTitleScreen(Context& ctx) {
  SetTextBackground(ctx, pc_colour::kBlack);
  ClearScreen(ctx);
  DrawFilledBox(ctx, {1, 2, 80, 25}, {pc_colour::kBlack, pc_colour::kBlue}, FrameStyle::kSingle);
  DrawFilledBox(ctx, {10, 6, 70, 12}, {pc_colour::kWhite, pc_colour::kBlue}, FrameStyle::kSingle);
  WriteCentered(ctx, 22, {pc_colour::kBlack, pc_colour::kBlue}, "press any key to continue");
  ReadKey(ctx);
  ClearScreen(ctx);
}

void RunMainLoop(Context& ctx) {
  for (;;) {
    FillArea(ctx, {1, 1, 80, 22}, {pc_colour::kWhite, pc_colour::kBlue}, PcGlyph::kMediumShade);
    ClearArea(ctx, {1, 23, 80, 25}, {pc_colour::kWhite, pc_colour::kBlue});
    WriteCentered(ctx, 24, {pc_colour::kYellow, pc_colour::kBlue},
                  "Norvel Software presents SPOKEPAD");
    WriteCentered(ctx, 1, {pc_colour::kYellow, pc_colour::kBlue}, "Press F1 for menu help");
    int choice = 1;
    MenuRecord menu;
    InitMainMenu(menu, ctx.display);
    choice = ShowMenu(ctx, menu, MenuShown::kAsWindow, choice).choice;
    // How the menu ended is left unread on purpose: Escape carries out the
    // highlighted entry just as Enter does, which users rely on (Escape at
    // once adds a ride).
    if (!CarryOutMenuEntry(ctx, choice)) break;
  }
  ShowFarewell(ctx);
}

void ShowFarewell(Context& ctx) {
  FillArea(ctx, {1, 1, 80, 22}, {pc_colour::kWhite, pc_colour::kBlue}, PcGlyph::kDarkShade);
  ClearArea(ctx, {1, 23, 80, 25}, {pc_colour::kYellow, pc_colour::kBlue});
  DrawFilledBox(ctx, {10, 3, 70, 18}, {pc_colour::kWhite, pc_colour::kBlue}, FrameStyle::kSingle);
  WriteCentered(ctx, 5, {pc_colour::kYellow, pc_colour::kBlue}, "Thank you for using");
  WriteCentered(ctx, 8, {pc_colour::kYellow, pc_colour::kBlue}, "SPOKEPAD");
  WaitForKey(ctx, 5000);
  RestoreStartupMode(ctx);
  ClearScreen(ctx);
  ShowGraphicFarewell(ctx);
}

}  // namespace spokepad
