// What the main menu's entries do: one operation each, named in the menu's
// table (main_menu.cpp).
#pragma once
#include "app/context.h"
#include "list_editor/list_editor.h"

namespace spokepad {

// An operation that needs no more than a lower layer's context, as an entry's action.
template <auto operation>
void MenuAction(Context& ctx) {
  operation(ctx);
}

// The ride chooser, then the form on the chosen ride; nothing when none was chosen.
void EditChosenRide(Context& ctx);
// The ride chooser, then the chosen ride is deleted; nothing when none was chosen.
void DeleteChosenRide(Context& ctx);
template <ListKind kind>
void EditList(Context& ctx) {
  EditNameList(ctx, kind);
}

}  // namespace spokepad
