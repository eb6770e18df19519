/*
 * Looks up the chosen main menu entry and runs its action, or gives false, running nothing, when
 * that entry ends the main loop.
 */
#include "app/menu_dispatch.h"

#include <stdexcept>
#include <string>

#include "app/main_menu.h"

namespace spokepad {

bool CarryOutMenuEntry(Context& ctx, int choice) {
  const MainMenuEntry* entry = MainMenuEntryAt(choice);
  if (entry == nullptr) {
    throw std::logic_error("the main menu gave entry " + std::to_string(choice) +
                           ", which it does not have");
  }
  if (entry->EndsMainLoop()) return false;
  entry->action(ctx);
  return true;
}

}  // namespace spokepad
