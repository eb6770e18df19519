// The names of a diary's four lists as the commands read them, without a
// terminal: there is no problem box to wait in, so a list file that is there
// but cannot be read is the run-time error at once. The export writes the
// rides with these names, the import finds and adds names in them.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/name_list.h"
#include "platform/data_folder.h"

namespace spokepad {

// The names of the four lists (bike, start, destination, route), as the
// list files hold them (PC characters); none for a missing file.
struct DiaryNames {
  std::array<std::optional<std::vector<std::string>>, 4> lists;
};

// The names of a list file, each its line's first 20 characters, without a
// trailing entry; none when the file is missing.
std::optional<std::vector<std::string>> ReadDiaryNames(DataFolder& folder, ListKind kind);

DiaryNames ReadAllDiaryNames(DataFolder& folder);

// The name at a ride's position: empty for a position that names no name (0,
// negative, past the last name, the trailing entry) or a missing list.
std::string_view NameAtPosition(const std::optional<std::vector<std::string>>& names, int position);

}  // namespace spokepad
