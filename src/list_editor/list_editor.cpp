#include "list_editor/list_editor.h"

#include <algorithm>

#include "platform/pc_colour_names.h"
#include "rides/ride_file.h"
#include "storage/file_replacement.h"
#include "toolkit/retrying_file_openers.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

constexpr int kPickLeft = 30;

int16_t& FieldOfKind(RideRecord& ride, ListKind kind) {
  switch (kind) {
    case ListKind::Bike:
      return ride.bike;
    case ListKind::Start:
      return ride.start;
    case ListKind::Destination:
      return ride.destination;
    case ListKind::Route:
      break;
  }
  return ride.route;
}

// The editor's list holds exactly the file's names: no trailing entry.
std::vector<std::string> ReadNames(RideContext& ctx, ListKind kind) {
  return ReadNameFile(ctx, EditorSpellingOf(kind)).value_or(std::vector<std::string>{});
}

// Both pick lists stand in the same place, under a heading on the row above.
PickResult PickWithHeading(RideContext& ctx, const std::vector<std::string>& names, int headingCol,
                           std::string_view heading) {
  int top = ListEditorTopRow(static_cast<int>(names.size()));
  ClearScreen(ctx);
  ctx.toolkit.pickList.left = kPickLeft;
  ctx.toolkit.pickList.top = top;
  MoveCursor(ctx, {headingCol, top - 1});
  ConsoleWrite(ctx, heading);
  return PickFromList(ctx, names, kNameLength);
}

void RetypeName(RideContext& ctx, std::string& name) {
  FillArea(ctx, {1, 1, 80, 25}, {pc_colour::kWhite, pc_colour::kGreen}, PcGlyph::kDarkShade);
  std::string text = name;
  ReadTextField(ctx, {30, 13}, kNameLength, "", FrameStyle::kSingle, text);
  name = text.substr(0, static_cast<size_t>(kNameLength));
}

// The list file and the ride file must agree, so they are replaced as one:
// after a failure or a kill, both are old or both are new.
void WriteListAndRides(RideContext& ctx, ListKind kind, const std::vector<std::string>& names) {
  FileReplacement together(ctx.dataFolder);
  AddTextFile(ctx, together, EditorSpellingOf(kind), EncodeNames(names));
  AddRideFile(ctx, together, kCannotSaveRides);
  together.Commit();
}

}  // namespace

std::string EditorSpellingOf(ListKind kind) {
  std::string name(NameListFileName(kind));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

int ListEditorTopRow(int nameCount) {
  return nameCount < 22 ? 12 - nameCount / 2 : 4;
}

void MoveNameToTop(std::vector<std::string>& names, int moved) {
  if (moved < 2 || moved > static_cast<int>(names.size())) return;
  auto first = names.begin();
  std::rotate(first, first + (moved - 1), first + moved);
}

// The moved name becomes 1 and the names before it move down one place;
// positions above it keep theirs. Growing a position below 1 would give a
// ride that names nothing the name that was first.
int PositionAfterMove(int position, int moved) {
  if (position < 1) return position;
  if (position == moved) return 1;
  if (position < moved) return position + 1;
  return position;
}

void RenumberRides(RideTable& table, ListKind kind, int moved) {
  for (RideRecord& ride : table.slots) {
    int16_t& field = FieldOfKind(ride, kind);
    field = static_cast<int16_t>(PositionAfterMove(field, moved));
  }
}

void EditNameList(RideContext& ctx, ListKind kind) {
  LoadRideTable(ctx);
  std::vector<std::string> names = ReadNames(ctx, kind);
  if (names.empty()) {
    // Nothing to edit; the ride file is still written back as it was read.
    SaveRideTable(ctx, kCannotSaveRides);
    return;
  }

  PickResult edit = PickWithHeading(ctx, names, 34, "Choose Item to Edit");
  if (edit.lastKey == keys::kEscape) return;
  RetypeName(ctx, names[static_cast<size_t>(edit.index - 1)]);

  PickResult move = PickWithHeading(ctx, names, 29, "Move which one to top of list?");
  if (move.lastKey == keys::kEscape) return;
  MoveNameToTop(names, move.index);
  RenumberRides(ctx.rides, kind, move.index);
  WriteListAndRides(ctx, kind, names);
}

}  // namespace spokepad
