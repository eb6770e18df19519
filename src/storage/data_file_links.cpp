#include "storage/data_file_links.h"

#include <sys/stat.h>

#include "platform/shown_text.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

// Linux follows at most 40 links in one path; so do we.
constexpr int kMaxLinksFollowed = 40;

}  // namespace

LinkEnd FollowLinksInFolder(DataFolder& folder, const fs::path& path) {
  fs::path current = path;
  bool followed = false;
  for (int hop = 0; hop < kMaxLinksFollowed; ++hop) {
    SystemResult<struct stat> entry = folder.Status(current, false);
    if (!entry || !S_ISLNK(entry->st_mode)) break;
    SystemResult<std::string> target = folder.ReadLink(current);
    if (!target) break;
    fs::path next(*target);
    // Not normalised by hand: "sub/../x" is beside "sub"'s end when "sub" is
    // itself a link, which only the system's own resolution knows.
    current = next.is_absolute() ? next : current.parent_path() / next;
    followed = true;
  }
  if (!followed) return {path, false};
  const fs::path name = current.filename();
  const fs::path parent = current.has_parent_path() ? current.parent_path() : fs::path(".");
  SystemResult<fs::path> realParent = folder.RealPath(parent);
  // A link into a folder that is not there leads nowhere in this one.
  if (!realParent) return {current.lexically_normal(), true};
  const fs::path end = *realParent / name;
  if (name.empty() || name == "." || name == "..") return {end.lexically_normal(), true};
  SystemResult<fs::path> realFolder = folder.RealPath(folder.path());
  if (!realFolder || *realFolder != *realParent) return {end, true};
  return {folder.path() / name, false};
}

std::string LinkOutsideLine(const LinkOutsideFolder& link) {
  return ShownText(link.link.filename().string()) + " is a link to " +
         ShownText(link.target.string()) + ", outside the diary's folder; nothing was saved";
}

}  // namespace spokepad
