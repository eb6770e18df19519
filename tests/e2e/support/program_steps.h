// Steps through the program that many end-to-end tests share, and the
// screens they wait for, each recognised by its characters down to what is
// drawn last (colours differ between terminals; tests check them).
#pragma once
#include <string>

#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {

inline constexpr const char* kTitlePrompt = "press any key to continue";
inline constexpr const char* kMainBanner = "Norvel Software presents SPOKEPAD";
inline constexpr const char* kMenuHelpHint = "Press F1 for menu help";

// The title screen whole: its frame, its box and the prompt.
bool TitleScreenShown(const VtermTerminal& terminal);
// The main screen whole with the first menu entry highlighted: the shading,
// the menu window and its shadow, the banner.
bool MainMenuShown(const VtermTerminal& terminal);
// The text farewell whole: its shading, its box and its lines.
bool TextFarewellShown(const VtermTerminal& terminal);
// The graphic farewell's picture whole, with its brown arcs and green thanks.
bool GraphicFarewellShown(const VtermTerminal& terminal);

// From start-up to the main menu with its first entry highlighted. Returns
// an empty string, or what went wrong with the screen it saw.
std::string ReachMainMenu(VtermTerminal& terminal);

// From the main menu into the graphic report for all bikes and the whole
// year, until its first chart is drawn whole. Returns an empty string, or
// what went wrong.
std::string ShowFirstChartOfTheYear(VtermTerminal& terminal);

// From the main menu through Quit and both farewells to the end. Returns an
// empty string, or what went wrong.
std::string QuitFromMainMenu(VtermTerminal& terminal);

}  // namespace spokepad::e2e
