// The main menu: eleven entries with hot letters and F1 help.
#pragma once
#include <string_view>

#include "toolkit/menu_record.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

inline constexpr int kQuitEntry = 11;

// Fills the menu record with the main menu's entries and settings.
void InitMainMenu(MenuRecord& menu);

// The menu's key hook: F1 shows the help of the highlighted entry (1 to 10).
void ShowMenuHelp(ToolkitContext& ctx, KeyCode& key, int highlighted, MenuEnd& end);

// A small window with a heading and two lines, for at most twenty seconds.
void ShowHelpWindow(ToolkitContext& ctx, std::string_view heading, std::string_view line2,
                    std::string_view line3);

}  // namespace spokepad
