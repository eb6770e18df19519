#include "app/menu_dispatch.h"

#include <stdexcept>
#include <string>

#include "app/main_menu.h"
#include "toolkit/leaving_the_program.h"

namespace spokepad {

bool CarryOutMenuEntry(Context& ctx, int choice) {
  const MainMenuEntry* entry = MainMenuEntryAt(choice);
  if (entry == nullptr) {
    throw std::logic_error("the main menu gave entry " + std::to_string(choice) +
                           ", which it does not have");
  }
  if (entry->EndsMainLoop()) return false;
  try {
    entry->action(ctx);
  } catch (const OperationAbandoned&) {
    // Escape in a problem box: back to the main menu, nothing written.
  }
  return true;
}

}  // namespace spokepad
