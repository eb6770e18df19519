#include "storage/diary_snapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "storage/data_file_names.h"
#include "storage/data_file_reading.h"
#include "storage/file_replacement.h"
#include "storage/folder_lock.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

// Anything that would write is refused, as by a read-only file system.
constexpr SystemError kRefused{EROFS};

mode_t PermissionsOf(DataFolder& folder, const fs::path& path) {
  SystemResult<struct stat> st = folder.Status(path, true);
  return st ? (st->st_mode & 07777) : 0;
}

}  // namespace

std::unique_ptr<DiarySnapshot> DiarySnapshot::Take(DataFolder& folder,
                                                   const std::vector<SnapshotFile>& files) {
  // A folder without a lock file has had no writer to keep out, and the
  // reader creates none (it writes nothing). A writer that starts while the
  // files are opened creates one: then the files are opened again, under its
  // lock, since one of its saves may have come between two of the opens.
  constexpr int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    const bool noLockFile = StillNoLockFile(folder);
    // Held while the files are opened, and only then.
    FolderLock readerLock = TakeReaderLock(folder);
    std::unique_ptr<DiarySnapshot> snapshot = OpenAll(folder, files);
    if (readerLock.Holds() || !noLockFile || StillNoLockFile(folder) || attempt == kAttempts)
      return snapshot;
  }
}

std::unique_ptr<DiarySnapshot> DiarySnapshot::OpenAll(DataFolder& folder,
                                                      const std::vector<SnapshotFile>& files) {
  std::unique_ptr<DiarySnapshot> snapshot(new DiarySnapshot(folder));
  for (const SnapshotFile& wanted : files) {
    std::optional<fs::path> path = FindDataFile(folder, wanted.name);
    if (!path) continue;
    snapshot->files_[path->filename().string()] = snapshot->Open(*path, wanted.maxSize);
  }
  std::vector<std::string> rewritten;
  for (const SnapshotFile& wanted : files)
    if (wanted.rewritten) rewritten.push_back(wanted.name);
  for (const RecoveredFile& recovered : ViewOfInterruptedReplacement(folder, rewritten)) {
    snapshot->Drop(recovered.name);
    if (!recovered.source) continue;
    uint64_t maxSize = kNoSizeLimit;
    for (const SnapshotFile& wanted : files)
      if (FileNamesMatch(wanted.name, recovered.name)) maxSize = wanted.maxSize;
    snapshot->files_[recovered.name] = snapshot->Open(*recovered.source, maxSize);
  }
  return snapshot;
}

DiarySnapshot::~DiarySnapshot() {
  for (const auto& [name, file] : files_)
    if (file.fd >= 0) (void)real_.Close(file.fd);
}

DiarySnapshot::File DiarySnapshot::Open(const fs::path& path, uint64_t maxSize) {
  File file;
  file.mode = PermissionsOf(real_, path);
  SystemResult<OpenDataFile> opened = OpenDataFileForReading(real_, path, maxSize);
  if (!opened) {
    file.openFailure = opened.error();
    return file;
  }
  file.fd = opened->fd;
  file.size = opened->size;
  return file;
}

void DiarySnapshot::Drop(const std::string& name) {
  // The journal's spelling of the name stands for the file of any case.
  for (auto it = files_.begin(); it != files_.end();) {
    if (!FileNamesMatch(it->first, name)) {
      ++it;
      continue;
    }
    if (it->second.fd >= 0) (void)real_.Close(it->second.fd);
    it = files_.erase(it);
  }
}

bool DiarySnapshot::IsTheFolder(const fs::path& folder) const {
  // A folder given with a slash at its end ("2024/") is the same folder,
  // though its path has one more, empty, element than its files' parents.
  return (folder / "").lexically_normal() == (path() / "").lexically_normal();
}

const DiarySnapshot::File* DiarySnapshot::Find(const fs::path& path) const {
  if (!IsTheFolder(path.parent_path())) return nullptr;
  auto it = files_.find(path.filename().string());
  return it == files_.end() ? nullptr : &it->second;
}

SystemResult<int> DiarySnapshot::OpenForReading(const fs::path& path) {
  const File* file = Find(path);
  if (file == nullptr) return SystemError{ENOENT};
  if (file->fd < 0) return file->openFailure;
  int fd = nextFd_++;
  open_[fd] = OpenFile{file};
  return fd;
}

SystemResult<struct stat> DiarySnapshot::StatusOfOpenFile(int fd) {
  auto it = open_.find(fd);
  if (it == open_.end()) return SystemError{EBADF};
  struct stat status {};
  status.st_mode = S_IFREG | it->second.file->mode;
  status.st_size = static_cast<off_t>(it->second.file->size);
  return status;
}

SystemResult<size_t> DiarySnapshot::Read(int fd, char* buffer, size_t size) {
  auto it = open_.find(fd);
  if (it == open_.end()) return SystemError{EBADF};
  // Each reader of the snapshot has its own place in the file, so the one
  // descriptor is read at an offset.
  const File& file = *it->second.file;
  SystemResult<size_t> n =
      real_.ReadAt(file.fd, buffer, size, static_cast<off_t>(it->second.offset));
  if (n) it->second.offset += *n;
  return n;
}

SystemStatus DiarySnapshot::Close(int fd) {
  open_.erase(fd);
  return {};
}

SystemResult<struct stat> DiarySnapshot::Status(const fs::path& path, bool) {
  struct stat status {};
  if (IsTheFolder(path)) {
    status.st_mode = S_IFDIR | 0555;
    return status;
  }
  const File* file = Find(path);
  if (file == nullptr) return SystemError{ENOENT};
  status.st_mode = S_IFREG | file->mode;
  status.st_size = static_cast<off_t>(file->size);
  return status;
}

SystemResult<std::string> DiarySnapshot::ReadLink(const fs::path&) {
  return SystemError{EINVAL};  // nothing in a snapshot is a link
}

SystemResult<fs::path> DiarySnapshot::RealPath(const fs::path& path) {
  return path;  // nothing in a snapshot is a link
}

SystemStatus DiarySnapshot::MayChangeEntries(const fs::path&) {
  return kRefused;
}

SystemResult<std::vector<std::string>> DiarySnapshot::List(const fs::path& folder) {
  std::vector<std::string> names;
  if (!IsTheFolder(folder)) return names;
  for (const auto& [name, file] : files_) names.push_back(name);
  return names;
}

SystemResult<UniqueFile> DiarySnapshot::CreateUnique(const std::string&) {
  return kRefused;
}
SystemResult<size_t> DiarySnapshot::Write(int, const char*, size_t) {
  return kRefused;
}
SystemStatus DiarySnapshot::Sync(int) {
  return kRefused;
}
SystemStatus DiarySnapshot::ChangeMode(int, mode_t) {
  return kRefused;
}
SystemStatus DiarySnapshot::Rename(const fs::path&, const fs::path&) {
  return kRefused;
}
SystemStatus DiarySnapshot::Link(const fs::path&, const fs::path&) {
  return kRefused;
}
SystemStatus DiarySnapshot::Remove(const fs::path&) {
  return kRefused;
}
SystemStatus DiarySnapshot::SyncFolder(const fs::path&) {
  return kRefused;
}
SystemResult<int> DiarySnapshot::OpenLockFile(const fs::path&, bool) {
  return kRefused;
}
SystemStatus DiarySnapshot::LockByte(int, short, off_t, bool) {
  return kRefused;
}
SystemStatus DiarySnapshot::Truncate(int, off_t) {
  return kRefused;
}
SystemResult<size_t> DiarySnapshot::WriteAt(int, const char*, size_t, off_t) {
  return kRefused;
}
SystemResult<size_t> DiarySnapshot::ReadAt(int, char*, size_t, off_t) {
  return kRefused;
}
SystemResult<int> DiarySnapshot::LockFolderItself(bool) {
  return kRefused;
}
SystemStatus DiarySnapshot::CloseLockFile(int) {
  return {};
}

}  // namespace spokepad
