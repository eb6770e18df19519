// The list editor behind the main menu's four "edit ... list" entries: retype
// one name of a list, move one name to the top, and renumber the rides so
// that they keep pointing at the same names.
#pragma once
#include <string>
#include <vector>

#include "lists/name_list.h"
#include "rides/ride_context.h"
#include "rides/ride_table.h"

namespace spokepad {

// Shows the two pick lists of the kind's list (none when its file is missing
// or empty), then rewrites the list file and the ride file together. Escape
// at either pick list writes nothing.
void EditNameList(RideContext& ctx, ListKind kind);

// The kind's list file as the editor's problem boxes name it: in lower case,
// as they always have, where the form's boxes write "BICYCLES.SP". It is the
// same file, found in any letter case.
std::string EditorSpellingOf(ListKind kind);

// The top row of both pick lists for a list of `nameCount` names.
int ListEditorTopRow(int nameCount);

// Name `moved` becomes name 1; the names before it move down one place.
void MoveNameToTop(std::vector<std::string>& names, int moved);

// A ride's position in a list after name `moved` went to the top: `moved`
// becomes 1, the names before it grow by one, and positions past it keep
// their number. A position below 1 names nothing (an imported ride with no
// name, a file written elsewhere) and keeps naming nothing.
int PositionAfterMove(int position, int moved);

// Renumbers the kind's field of every ride; every other field stays as it is.
void RenumberRides(RideTable& table, ListKind kind, int moved);

}  // namespace spokepad
