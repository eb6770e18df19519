#include "app/main_menu.h"

#include <array>

#include "platform/pc_colour.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

struct MainMenuEntry {
  const char* text;
  const char* heading;
  const char* line2;
  const char* line3;
};

constexpr std::array<MainMenuEntry, 11> kEntries = {{
    {"  Add Ride Data", "Add Ride Data", "use this option to add information about", "a new ride."},
    {"  Edit Ride Data", "Edit Ride Data", "use this option to edit information about",
     "a ride that has already been input"},
    {"  Delete Ride Data", "Delete Ride Data", "Select this option to erase information",
     "about a ride that has already been input"},
    {"  Text Report", "Text Report ", "List of all Summary Data (MPH/MILES)", "in text format"},
    {"  Graphic Report", "Graphic Report", "Display graphic report of rides",
     "Summary Data (i.e. MPH/MILES etc)"},
    {"  edit Bike list", "Edit Bike List", "Allows Editing of Model Names", "in the BIKE list"},
    {"  edit Start list", "Edit Start List", "Allows Editing of the ride START",
     "locations in the START list"},
    {"  edIt destination list", "Edit End List", "Allows Editing of the ride END",
     "locations in the END list"},
    {"  edit Route list", "Edit Route List", "Allows Editing of the ride ROUTES",
     "in the ROUTE list"},
    {"  sUmmary report", "Summary Report", "Displays and Optionally prints yearly",
     "summary report for each bike"},
    {"  Quit", nullptr, nullptr, nullptr},
}};

}  // namespace

void InitMainMenu(MenuRecord& menu) {
  InitMenu(menu);
  menu.title = "SPOKEPAD";
  menu.subtitle = "Main Menu";
  for (size_t i = 0; i < kEntries.size(); ++i) menu.entries[i] = kEntries[i].text;
  menu.entryCount = static_cast<int16_t>(kEntries.size());
  menu.entriesPerRow = 1;
  menu.hotKeyStyle = HotKeyStyle::kFirstCapital;
  menu.left = 0;
  menu.top = 3;
  menu.frameStyle = MenuFrame::kBarAndRule;
  menu.brightColour = pc_colour::kWhite;
  menu.highlightBackground = pc_colour::kBlue;
  menu.entryColour = pc_colour::kBlack;
  menu.menuBackground = pc_colour::kGreen;
  menu.frameColour = pc_colour::kBrown;
  menu.sideMargin = 5;
  menu.allowEscape = true;
  menu.keyHook = ShowMenuHelp;
}

void ShowMenuHelp(ToolkitContext& ctx, KeyCode& key, int highlighted, MenuEnd& end) {
  (void)end;
  if (key != keys::kF1 || highlighted < 1 || highlighted > 10) return;
  const MainMenuEntry& entry = kEntries[static_cast<size_t>(highlighted - 1)];
  ShowHelpWindow(ctx, entry.heading, entry.line2, entry.line3);
}

void ShowHelpWindow(ToolkitContext& ctx, std::string_view heading, std::string_view line2,
                    std::string_view line3) {
  OpenWindow(ctx, {1, 15, 50, 21}, {pc_colour::kWhite, pc_colour::kBlue}, FrameStyle::kSingle);
  WriteCenteredBetween(ctx, {1, 50}, 15, {pc_colour::kYellow, pc_colour::kBlue}, " H E L P ");
  WriteCenteredBetween(ctx, {1, 50}, 17, {pc_colour::kYellow, pc_colour::kBlue}, heading);
  WriteCenteredBetween(ctx, {1, 50}, 18, {pc_colour::kWhite, pc_colour::kBlue}, line2);
  WriteCenteredBetween(ctx, {1, 50}, 19, {pc_colour::kWhite, pc_colour::kBlue}, line3);
  WriteCenteredBetween(ctx, {1, 50}, 21, {pc_colour::kWhite, pc_colour::kBlue},
                       " press any key ... ");
  WaitForKey(ctx, 20000);
  CloseWindow(ctx);
}

}  // namespace spokepad
