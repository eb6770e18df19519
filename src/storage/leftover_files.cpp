#include "storage/leftover_files.h"

#include <sys/stat.h>

#include <cctype>

#include "storage/data_file_links.h"
#include "storage/data_file_names.h"
#include "storage/replacement_journal.h"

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

bool IsNewFileNameOf(std::string_view name, const fs::path& file) {
  const std::string base = "." + file.filename().string() + ".";
  return IsPlainName(name) && name.size() == base.size() + 6 &&
         name.substr(0, base.size()) == base && IsUniqueSuffix(name.substr(base.size()));
}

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

namespace {

// Removes the regular files among `folderPath`'s entries whose names
// `isLeftover` accepts. A leftover that cannot be removed (a folder without
// write permission) does no harm: the program never reads it, so it does not
// stop the start.
template <typename IsLeftover>
void RemoveFromFolder(DataFolder& folder, const fs::path& folderPath, IsLeftover isLeftover) {
  for (const std::string& entry : folder.List(folderPath).value_or({})) {
    if (!isLeftover(entry)) continue;
    fs::path path = folderPath / entry;
    SystemResult<struct stat> st = folder.Status(path, false);
    if (!st || !S_ISREG(st->st_mode)) continue;
    (void)folder.Remove(path);
  }
}

}  // namespace

void RemoveLeftoverNewFiles(DataFolder& folder, const std::vector<std::string>& dataFileNames) {
  std::vector<std::string> names = dataFileNames;
  for (const std::string& dataFile : dataFileNames) {
    std::optional<fs::path> path = FindDataFile(folder, dataFile);
    if (!path) continue;
    // Nothing outside the folder is the diary's to clear away, whatever a
    // link there says.
    const LinkEnd end = FollowLinksInFolder(folder, *path);
    if (!end.outsideFolder && end.path != *path) names.push_back(end.path.filename().string());
  }
  RemoveFromFolder(folder, folder.path(),
                   [&](const std::string& entry) { return IsLeftoverNewFileName(entry, names); });
}

}  // namespace spokepad
