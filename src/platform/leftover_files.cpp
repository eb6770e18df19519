#include "platform/leftover_files.h"

#include <sys/stat.h>

#include <cctype>

#include "platform/data_files.h"
#include "platform/file_replacement.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

// The six characters mkostemp puts in place of its X's.
bool IsUniqueSuffix(std::string_view suffix) {
  if (suffix.size() != 6) return false;
  for (char c : suffix) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool IsLeftoverNewFileName(std::string_view name, const std::vector<std::string>& dataFileNames) {
  constexpr size_t kSuffix = 7;  // "." and six characters
  if (name.size() < 1 + kSuffix + 1 || name[0] != '.') return false;
  std::string_view tail = name.substr(name.size() - kSuffix);
  if (tail[0] != '.' || !IsUniqueSuffix(tail.substr(1))) return false;
  std::string_view base = name.substr(1, name.size() - 1 - kSuffix);
  if (FileNamesMatch(base, kReplacementJournalName)) return true;
  for (const std::string& dataFile : dataFileNames) {
    if (FileNamesMatch(base, dataFile)) return true;
  }
  return false;
}

void RemoveLeftoverNewFiles(DataFolder& folder, const std::vector<std::string>& dataFileNames) {
  std::vector<std::string> names = dataFileNames;
  for (const std::string& dataFile : dataFileNames) {
    std::optional<fs::path> path = FindDataFile(folder, dataFile);
    if (!path) continue;
    fs::path target = FollowLinks(folder, *path);
    if (target != *path && target.parent_path() == path->parent_path())
      names.push_back(target.filename().string());
  }
  for (const std::string& entry : folder.List(folder.path())) {
    if (!IsLeftoverNewFileName(entry, names)) continue;
    fs::path path = folder.path() / entry;
    struct stat st {};
    if (folder.Status(path, st, false) != 0 || !S_ISREG(st.st_mode)) continue;
    // A leftover that cannot be removed (a folder without write permission)
    // does no harm: the program never reads it, so it does not stop the
    // start.
    folder.Remove(path);
  }
}

}  // namespace spokepad
