#include "e2e/support/program_steps.h"

namespace spokepad::e2e {

std::string ReachMainMenu(VtermTerminal& terminal) {
  if (!terminal.WaitForText(kTitlePrompt, 5000)) {
    return "no title screen:\n" + terminal.ScreenText();
  }
  terminal.SendKeys(" ");
  if (!terminal.WaitForText(kMainBanner) || !terminal.WaitForText("Add Ride Data")) {
    return "no main menu after the title screen:\n" + terminal.ScreenText();
  }
  terminal.WaitForQuiet();
  return {};
}

std::string QuitFromMainMenu(VtermTerminal& terminal) {
  terminal.SendKeys("q");
  if (!terminal.WaitForText("Thank you for using")) {
    return "no text farewell after q:\n" + terminal.ScreenText();
  }
  terminal.WaitForQuiet();
  terminal.SendKeys(" ");
  if (!terminal.WaitForTextGone("Thank you for using")) {
    return "the text farewell stays after a key:\n" + terminal.ScreenText();
  }
  // The graphic farewell waits for a key of its own.
  terminal.WaitForQuiet(300);
  if (!terminal.Running()) return "the program ended without the graphic farewell";
  terminal.SendKeys(" ");
  return {};
}

}  // namespace spokepad::e2e
