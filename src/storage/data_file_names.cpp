#include "storage/data_file_names.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/machine.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

// Linux follows at most 40 links in one path; so do we.
constexpr int kMaxLinksFollowed = 40;

// Something stands at `path`: anything but a symbolic link that leads to
// nothing.
bool IsTaken(DataFolder& folder, const fs::path& path) {
  SystemResult<struct stat> entry = folder.Status(path, false);
  if (!entry) return false;
  if (!S_ISLNK(entry->st_mode)) return true;
  SystemResult<struct stat> end = folder.Status(path, true);
  return end.ok() || end.error().number != ENOENT;
}

// The regular file at `path` (links followed) has all of `bits` clear.
bool IsRegularWithout(DataFolder& folder, const fs::path& path, mode_t bits) {
  SystemResult<struct stat> status = folder.Status(path, true);
  return status && S_ISREG(status->st_mode) && (status->st_mode & bits) == 0;
}

}  // namespace

bool FileNamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::optional<fs::path> FindDataFile(DataFolder& folder, std::string_view name) {
  // A name with a folder in it is no data file of the current directory.
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  fs::path exact = folder.path() / std::string(name);
  if (IsTaken(folder, exact)) return exact;
  // A folder that cannot be listed holds no file of another spelling that
  // could be found.
  for (const std::string& entry : folder.List(folder.path()).value_or({})) {
    fs::path candidate = folder.path() / entry;
    if (FileNamesMatch(entry, name) && IsTaken(folder, candidate)) return candidate;
  }
  return std::nullopt;
}

fs::path DataFilePath(const Machine& ctx, std::string_view name) {
  if (auto found = FindDataFile(ctx.dataFolder, name)) return *found;
  return ctx.dataFolder.path() / std::string(name);
}

bool IsReadOnlyFile(DataFolder& folder, const fs::path& path) {
  return IsRegularWithout(folder, path, S_IWUSR);
}

bool IsUnreadableFile(DataFolder& folder, const fs::path& path) {
  return IsRegularWithout(folder, path, S_IRUSR);
}

fs::path FollowLinks(DataFolder& folder, const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop < kMaxLinksFollowed; ++hop) {
    SystemResult<struct stat> entry = folder.Status(current, false);
    if (!entry || !S_ISLNK(entry->st_mode)) return current;
    SystemResult<std::string> target = folder.ReadLink(current);
    if (!target) return current;
    fs::path next(*target);
    current = (next.is_absolute() ? next : current.parent_path() / next).lexically_normal();
  }
  return current;
}

}  // namespace spokepad
