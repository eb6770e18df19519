#include "activities/import_sources.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include "activities/packed_files.h"

namespace spokepad {

namespace {

namespace fs = std::filesystem;

using FolderIdentity = std::pair<dev_t, ino_t>;

// The names in one folder, sorted, so that the order of the files does not
// depend on the file system; false (and errno's words) when it cannot be
// listed.
bool FolderNames(const std::string& folder, std::vector<std::string>& names, std::string& why) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    names.push_back(entries->path().filename().string());
  }
  if (error) {
    why = error.message();
    return false;
  }
  std::sort(names.begin(), names.end());
  return true;
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

class SourceWalk {
 public:
  SourceWalk(std::istream& standardInput, uint64_t streamedLimit, ImportFileVisitor* visitor)
      : standardInput_(standardInput), streamedLimit_(streamedLimit), visitor_(visitor) {}

  void Name(const std::string& name) {
    struct stat status {};
    if (name != "-" && ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
      Folder(name, status);
      return;
    }
    File(name, false);
  }

  size_t counted() const { return counted_; }

 private:
  void Folder(const std::string& folder, const struct stat& status) {
    // A link back up the tree, or a second link to one folder, is read once.
    if (!visited_.insert({status.st_dev, status.st_ino}).second) return;
    std::vector<std::string> names;
    std::string why;
    if (!FolderNames(folder, names, why)) {
      if (visitor_) visitor_->CannotRead(folder, "cannot be opened: " + why);
      return;
    }
    for (const std::string& name : names) {
      const std::string path = Joined(folder, name);
      struct stat entry {};
      if (::stat(path.c_str(), &entry) != 0) {
        if (visitor_)
          visitor_->CannotRead(path, std::string("cannot be opened: ") + std::strerror(errno));
        continue;
      }
      if (S_ISDIR(entry.st_mode)) {
        Folder(path, entry);
      } else if (S_ISREG(entry.st_mode)) {
        File(path, true);
      } else if (visitor_) {
        // A pipe or a device in a folder may never end: only files named
        // themselves are read so.
        visitor_->Skipped(path, "not a regular file, skipped");
      }
    }
  }

  void File(const std::string& name, bool found) {
    ++counted_;
    if (!visitor_) return;
    ReadFile(name, found);
    visitor_->DiskFileDone();
  }

  void ReadFile(const std::string& name, bool found) {
    ImportInput input(name, standardInput_, streamedLimit_);
    if (!input.opened()) {
      visitor_->CannotRead(name, std::string("cannot be opened: ") + std::strerror(errno));
      return;
    }
    const ImportFormat format = input.Sniff();
    if (format != ImportFormat::Packed) {
      visitor_->TakeFile(name, input, format, {.found = found, .inPacked = false}, readNow_);
      return;
    }
    struct stat status {};
    const bool regular =
        name != "-" && ::stat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    // A regular file is opened again for libarchive, which may seek in it
    // (a zip is read by its central directory); anything else streams on.
    std::unique_ptr<PackedFiles> packed =
        regular ? PackedFiles::OfFile(name) : PackedFiles::OfInput(input);
    Members(*packed, name, 1);
  }

  void Members(PackedFiles& packed, const std::string& container, int depth) {
    while (std::optional<PackedFiles::Member> member = packed.Next()) {
      const std::string name = member->path.empty() ? container : Joined(container, member->path);
      ImportInput input(packed.MemberBytes(), streamedLimit_);
      const ImportFormat format = input.Sniff();
      if (format != ImportFormat::Packed) {
        visitor_->TakeFile(name, input, format, {.found = true, .inPacked = true}, readNow_);
      } else if (depth >= kDeepestPacking) {
        visitor_->Skipped(name, "an archive inside archives " + std::to_string(kDeepestPacking) +
                                    " deep, not read");
      } else {
        std::unique_ptr<PackedFiles> inner = PackedFiles::OfInput(input);
        Members(*inner, name, depth + 1);
      }
      // A file cut short by its archive has been told; what follows it in
      // the stream is no better, and a file past the limit is not skipped
      // by reading it on.
      if (!input.readable()) return;
    }
    if (const std::optional<PackedFailure>& failure = packed.failure()) {
      if (failure->systemError != 0) {
        visitor_->CannotRead(container, "cannot be read to its end: " + failure->why);
      } else {
        visitor_->Damaged(container, failure->why);
      }
    }
  }

  std::istream& standardInput_;
  uint64_t streamedLimit_;
  ImportFileVisitor* visitor_;
  ActivitiesReadNow readNow_;
  std::set<FolderIdentity> visited_;
  size_t counted_ = 0;
};

}  // namespace

void ReadImportSources(const std::vector<std::string>& names, std::istream& standardInput,
                       uint64_t streamedLimit, ImportFileVisitor& visitor) {
  SourceWalk walk(standardInput, streamedLimit, &visitor);
  for (const std::string& name : names) walk.Name(name);
}

size_t CountImportFiles(const std::vector<std::string>& names) {
  std::istringstream none;
  SourceWalk walk(none, 0, nullptr);
  for (const std::string& name : names) walk.Name(name);
  return walk.counted();
}

}  // namespace spokepad
