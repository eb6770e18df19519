#include "app/menu_dispatch.h"

#include <stdexcept>
#include <string>

#include "app/main_menu.h"
#include "rides/ride_chooser.h"
#include "rides/ride_entry_form.h"

namespace spokepad {

void EditChosenRide(Context& ctx) {
  if (std::optional<int> position = ChooseRide(ctx)) EditRide(ctx, *position);
}

void DeleteChosenRide(Context& ctx) {
  if (std::optional<int> position = ChooseRide(ctx)) DeleteRide(ctx, *position);
}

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
