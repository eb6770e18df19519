// The names an import gives its rides: each found in its list by exact
// match, else appended while the list has room; an empty name gives
// position 0, which names nothing.
#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lists/diary_names.h"
#include "lists/name_list.h"

namespace spokepad {

// The lists of kListKinds as the messages name them.
inline constexpr std::array<std::string_view, 4> kImportListWords = {"bike", "start", "destination",
                                                                     "route"};

// One list as the import grows it.
class GrowingList {
 public:
  GrowingList(const std::optional<std::vector<std::string>>& present, ListKind kind);

  // The name's position, appending it when new; none when the list is full.
  std::optional<int> PositionOf(const std::string& pcName);
  // The first position holding the same name as `position` does in the
  // present list: 0 for a position that names nothing.
  int CanonicalPosition(int position) const;

  const std::vector<std::string>& names() const { return names_; }
  bool grew() const { return grew_; }
  int room() const { return room_; }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> positions_;  // first position of each name
  int room_ = 0;
  bool grew_ = false;
};

// The four lists of an import, bike, start, destination, route, and the
// notes of the names kept in another form than the files wrote, one for
// each name however many rows hold it.
struct ImportLists {
  std::vector<GrowingList> lists;
  std::vector<std::string> notes;
  std::set<std::pair<size_t, std::string>> notedNames;  // list and name as written
  explicit ImportLists(const DiaryNames& names);
};

// A UTF-8 name in PC characters, in its closest form where the PC set
// lacks a letter; else the problem, worded after `what` (for example "bike
// name 'X'").
struct CheckedName {
  std::optional<std::string> pcName;
  std::string problem;
  // The characters the PC set lacks ("Ł, ź"); empty for a name taken as it is.
  std::string lacking;
};
CheckedName CheckName(std::string_view utf8, std::string_view what);

// Where an import puts a name: its position or the problem ("bike name 'X'
// does not fit: ..." and the like), for list `list` (0 to 3). A name kept
// in another form adds its note to `lists` the first time.
struct PlacedName {
  std::optional<int> position;
  std::string problem;
};
PlacedName PlaceName(ImportLists& lists, size_t list, std::string_view utf8);

}  // namespace spokepad
