/*
 * Reads the diary's name lists from the data folder, where a missing file gives no list and a
 * failed read raises the run-time error, and looks names up by a ride's 1-based position.
 */
#include "lists/diary_names.h"

#include "platform/runtime_error.h"
#include "storage/data_file_reading.h"
#include "storage/data_files.h"

namespace spokepad {

std::optional<std::vector<std::string>> ReadDiaryNames(DataFolder& folder, ListKind kind) {
  std::optional<std::filesystem::path> path = FindDataFile(folder, NameListFileName(kind));
  if (!path) return std::nullopt;
  const std::string bytes = ValueOrRaise(ReadWholeFile(folder, *path, kMaxTextFileSize),
                                         FileAccess::Reading, path->string());
  return ParseNames(bytes);
}

DiaryNames ReadAllDiaryNames(DataFolder& folder) {
  DiaryNames names;
  for (size_t i = 0; i < 4; ++i) names.lists[i] = ReadDiaryNames(folder, kListKinds[i]);
  return names;
}

std::string_view NameAtPosition(const std::optional<std::vector<std::string>>& names,
                                int position) {
  // With three names, position 3 gives the last and 0 or 4 an empty text. The view points into
  // `names`, which must outlive it.
  if (!names || position < 1 || position > static_cast<int>(names->size())) return {};
  return (*names)[static_cast<size_t>(position - 1)];
}

}  // namespace spokepad
