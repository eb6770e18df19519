// New files that a kill in the middle of a save left behind. Each is named
// "." + the data file's name + "." + six letters or digits (for example
// ".RIDEDATA.SP.ab12Cd"); the program never reads one.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"

namespace spokepad {

// True for a name of that form made from `file`'s own name, exactly.
bool IsNewFileNameOf(std::string_view name, const std::filesystem::path& file);

// True for a name of that form made from one of `dataFileNames` (any letter
// case) or from the replacement journal's name.
bool IsLeftoverNewFileName(std::string_view name, const std::vector<std::string>& dataFileNames);

// Removes the regular files of that form in the data folder itself (not in
// its subfolders). A data file that is a symbolic link to a file in the same
// folder lends that file's name too; nothing is removed in any other folder,
// wherever a link leads (no save writes there). Call it only once an
// interrupted replacement is recovered: until then such files may be needed.
void RemoveLeftoverNewFiles(DataFolder& folder, const std::vector<std::string>& dataFileNames);

}  // namespace spokepad
