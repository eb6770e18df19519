/*
 * Keeps the main menu as one constant table that serves the menu's texts, its hot letters, its F1
 * help and the lookup of an entry by number. InitMainMenu copies the texts into a menu record in
 * table order, so the menu's entry n is the table's element n - 1. It also installs a key hook,
 * through which F1 leads to ShowMenuHelp, then to the lookup, the change of units and the help
 * window. The actions are only stored here; running the chosen one is left to the caller.
 */
#include "app/main_menu.h"

#include <array>

#include "app/menu_actions.h"
#include "charts/graphic_report.h"
#include "platform/pc_colour_names.h"
#include "reports/summary_report.h"
#include "reports/text_report.h"
#include "rides/ride_entry_form.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

// The order is part of the meaning: an entry's position, counted from 1, is the number it is
// looked up by. An odd capital inside a text picks a letter still free, as in "sUmmary report",
// where S already belongs to the Start list. Quit has neither help nor action.
constexpr auto kEntries = std::to_array<MainMenuEntry>({
    {"  Add Ride Data", 'A',
     MenuHelp{"Add Ride Data", "use this option to add information about", "a new ride."},
     MenuAction<AddRide>},
    {"  Edit Ride Data", 'E',
     MenuHelp{"Edit Ride Data", "use this option to edit information about",
              "a ride that has already been input"},
     EditChosenRide},
    {"  Delete Ride Data", 'D',
     MenuHelp{"Delete Ride Data", "Select this option to erase information",
              "about a ride that has already been input"},
     DeleteChosenRide},
    {"  Text Report", 'T',
     MenuHelp{"Text Report ", "List of all Summary Data (MPH/MILES)", "in text format"},
     MenuAction<ShowTextReport>},
    {"  Graphic Report", 'G',
     MenuHelp{"Graphic Report", "Display graphic report of rides",
              "Summary Data (i.e. MPH/MILES etc)"},
     MenuAction<ShowGraphicReport>},
    {"  edit Bike list", 'B',
     MenuHelp{"Edit Bike List", "Allows Editing of Model Names", "in the BIKE list"},
     EditList<ListKind::Bike>},
    {"  edit Start list", 'S',
     MenuHelp{"Edit Start List", "Allows Editing of the ride START", "locations in the START list"},
     EditList<ListKind::Start>},
    {"  edIt destination list", 'I',
     MenuHelp{"Edit End List", "Allows Editing of the ride END", "locations in the END list"},
     EditList<ListKind::Destination>},
    {"  edit Route list", 'R',
     MenuHelp{"Edit Route List", "Allows Editing of the ride ROUTES", "in the ROUTE list"},
     EditList<ListKind::Route>},
    {"  sUmmary report", 'U',
     MenuHelp{"Summary Report", "Displays and Optionally prints yearly",
              "summary report for each bike"},
     MenuAction<ShowSummaryReport>},
    {"  Quit", 'Q', std::nullopt, nullptr},
});

// The menu finds an entry's hot letter as the first capital of its text; the
// table's letter must be that one, or F1 and the keys would disagree.
constexpr char FirstCapital(std::string_view text) {
  // Leading blanks and small letters are passed over: "  edIt destination list" gives I, the first
  // character between A and Z.
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') return c;
  }
  // A text without a capital gives a value that equals no letter, so such an entry fails the
  // assertion below at compile time.
  return '\0';
}

constexpr bool HotLettersAreFirstCapitals() {
  for (const MainMenuEntry& entry : kEntries) {
    if (FirstCapital(entry.text) != entry.hotLetter) return false;
  }
  return true;
}
static_assert(HotLettersAreFirstCapitals());

// That only the last entry ends the loop is a test's to check: a function's
// address compared with none is no constant under every compiler's
// sanitizers.
static_assert(kEntries.size() <= MenuRecord::kMaxEntries);

}  // namespace

std::span<const MainMenuEntry> MainMenuEntries() {
  return kEntries;
}

// Numbers run from 1 to the table's size; 0, a negative number or one past the end gives null,
// which callers must test for. The pointer goes into the constant table, so it stays valid for the
// whole run.
const MainMenuEntry* MainMenuEntryAt(int number) {
  if (number < 1 || number > static_cast<int>(kEntries.size())) return nullptr;
  return &kEntries[static_cast<size_t>(number - 1)];
}

void InitMainMenu(MenuRecord& menu, const DisplayChoice& shown) {
  InitMenu(menu);
  menu.title = "SPOKEPAD";
  menu.subtitle = "Main Menu";
  // The loop has no bounds check of its own: the assertion on kMaxEntries above keeps a longer
  // table from compiling.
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
  // The display choice is captured by copy because the hook is called after this function has
  // returned, when a reference to the argument could dangle.
  menu.keyHook = [shown](ToolkitContext& ctx, KeyCode& key, int highlighted, MenuEnd& end) {
    ShowMenuHelp(ctx, key, highlighted, end, shown);
  };
}

std::string ShownHelpLine(std::string_view line, const DisplayChoice& shown) {
  std::string text(line);
  constexpr std::string_view kMilesUnits = "MPH/MILES";
  if (!shown.InKilometres()) return text;
  // Only the first match is replaced, and a line without the units comes back unchanged. Both
  // spellings are nine characters long, so "(MPH/MILES)" becomes "(KM/H / KM)" and the centred
  // line keeps its place.
  if (const size_t at = text.find(kMilesUnits); at != std::string::npos)
    text.replace(at, kMilesUnits.size(), "KM/H / KM");
  return text;
}

void ShowMenuHelp(ToolkitContext& ctx, KeyCode& key, int highlighted, MenuEnd& end,
                  const DisplayChoice& shown) {
  (void)end;
  if (key != keys::kF1) return;
  const MainMenuEntry* entry = MainMenuEntryAt(highlighted);
  // The help is optional and must be tested before it is read; on Quit, which has none, F1 opens
  // no window.
  if (entry == nullptr || !entry->help) return;
  ShowHelpWindow(ctx, entry->help->heading, ShownHelpLine(entry->help->line2, shown),
                 ShownHelpLine(entry->help->line3, shown));
}

void ShowHelpWindow(ToolkitContext& ctx, std::string_view heading, std::string_view line2,
                    std::string_view line3) {
  OpenWindow(ctx, {1, 15, 50, 21}, {pc_colour::kWhite, pc_colour::kBlue}, FrameStyle::kSingle);
  // Rows 15 and 21 are the window's own top and bottom rows, so the title and the prompt are
  // written over its frame. The columns 1 to 50 repeat the window's width; moving or resizing the
  // window means changing these calls too.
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
