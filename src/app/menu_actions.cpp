/*
 * Joins the ride chooser to the edit and delete operations by passing on the position it gives.
 */
#include "app/menu_actions.h"

#include "rides/ride_chooser.h"
#include "rides/ride_entry_form.h"

namespace spokepad {

void EditChosenRide(Context& ctx) {
  if (std::optional<int> position = ChooseRide(ctx)) EditRide(ctx, *position);
}

void DeleteChosenRide(Context& ctx) {
  if (std::optional<int> position = ChooseRide(ctx)) DeleteRide(ctx, *position);
}

}  // namespace spokepad
