// Steps through the program that many end-to-end tests share.
#pragma once
#include <string>

#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {

inline constexpr const char* kTitlePrompt = "press any key to continue";
inline constexpr const char* kMainBanner = "Norvel Software presents SPOKEPAD";
inline constexpr const char* kMenuHelpHint = "Press F1 for menu help";

// From start-up to the main menu with its first entry highlighted. Returns
// an empty string, or what went wrong with the screen it saw.
std::string ReachMainMenu(VtermTerminal& terminal);

// From the main menu through Quit and both farewells to the end. Returns an
// empty string, or what went wrong.
std::string QuitFromMainMenu(VtermTerminal& terminal);

}  // namespace spokepad::e2e
