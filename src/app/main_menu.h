// The main menu: one table of its entries, each with its text, hot letter,
// help and what it does. The menu shows the table, F1 explains it and the
// main loop carries it out, so an entry cannot say one thing and do another.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/context.h"
#include "rides/display_choice.h"
#include "toolkit/menu_record.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

// What F1 shows about an entry.
struct MenuHelp {
  std::string_view heading;
  std::string_view line2;
  std::string_view line3;
};

struct MainMenuEntry {
  std::string_view text;         // as the menu shows it, two spaces first
  char hotLetter;                // the text's first capital, drawn bright
  std::optional<MenuHelp> help;  // none: F1 shows nothing
  void (*action)(Context&);      // none: the entry ends the main loop

  constexpr bool EndsMainLoop() const { return action == nullptr; }
};

// The entries in the menu's order: entry n of the menu is element n - 1.
std::span<const MainMenuEntry> MainMenuEntries();

// Entry `number` as the menu counts (from 1), or none outside the menu.
const MainMenuEntry* MainMenuEntryAt(int number);

// Fills the menu record with the main menu's entries and settings.
// F1's help names the units of `shown`.
void InitMainMenu(MenuRecord& menu, const DisplayChoice& shown = {});

// The menu's key hook: F1 shows the help of the highlighted entry, if it has one.
void ShowMenuHelp(ToolkitContext& ctx, KeyCode& key, int highlighted, MenuEnd& end,
                  const DisplayChoice& shown = {});

// A help line in the rider's units: "MPH/MILES" reads "KM/H / KM" in
// kilometres, as wide.
std::string ShownHelpLine(std::string_view line, const DisplayChoice& shown);

// A small window with a heading and two lines, for at most twenty seconds.
void ShowHelpWindow(ToolkitContext& ctx, std::string_view heading, std::string_view line2,
                    std::string_view line3);

}  // namespace spokepad
