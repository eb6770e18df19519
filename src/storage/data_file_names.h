// The names of the data files as the PC matched them: without regard to the
// case of the letters, so that an existing file of any spelling is the file
// and a new one gets the spelling the program uses.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/data_folder.h"

namespace spokepad {

struct Machine;

// Whether two file names are the same name as the PC matched them: without
// regard to the case of the letters A to Z.
bool FileNamesMatch(std::string_view a, std::string_view b);

// The existing entry in the folder whose name equals `name` without regard
// to case (an exact match wins), if any, whatever it is: a name taken by a
// folder or a FIFO is no missing file, and reading it says what it is. A
// symbolic link that leads to nothing counts as missing (a save creates the
// file it names).
std::optional<std::filesystem::path> FindDataFile(DataFolder& folder, std::string_view name);
// The path to use for `name`: the existing file of any spelling, else `name`.
std::filesystem::path DataFilePath(const Machine& ctx, std::string_view name);

// The read-only attribute of the PC's files: a file without its owner's write bit. Checked
// from the mode bits, so the answer is the same for every user, root included.
bool IsReadOnlyFile(DataFolder& folder, const std::filesystem::path& path);
// A file without its owner's read bit cannot be opened for reading.
bool IsUnreadableFile(DataFolder& folder, const std::filesystem::path& path);

// The file a path stands for once its symbolic links are followed (the path
// itself when it is no link). The file need not exist.
std::filesystem::path FollowLinks(DataFolder& folder, const std::filesystem::path& path);

}  // namespace spokepad
