/*
 * Gives readers a fixed view of a set of data files by opening them all at one moment under the
 * reader lock and serving later reads from those open descriptors. Take fills the table of files,
 * letting what an interrupted replacement left override what the folder shows. OpenForReading then
 * hands out descriptor numbers of its own, which lead StatusOfOpenFile and Read back to an entry
 * in that table. Calls that would change the folder are refused.
 */
#include "platform/diary_snapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/data_files.h"
#include "platform/file_replacement.h"
#include "platform/folder_lock.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

// Fails the way a read-only file system does, so a caller sees an ordinary errno.
int Refused() {
  errno = EROFS;
  return -1;
}

// Keeps the permission bits without the file type: 0100644 gives 0644. A file whose status cannot
// be had counts as mode 0.
mode_t PermissionsOf(DataFolder& folder, const fs::path& path) {
  struct stat st {};
  return folder.Status(path, st, true) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

std::unique_ptr<DiarySnapshot> DiarySnapshot::Take(DataFolder& folder,
                                                   const std::vector<SnapshotFile>& files) {
  std::unique_ptr<DiarySnapshot> snapshot(new DiarySnapshot(folder));
  // Held while the files are opened, and only then.
  FolderLock readerLock = TakeReaderLock(folder);
  for (const SnapshotFile& wanted : files) {
    std::optional<fs::path> path = FindDataFile(folder, wanted.name);
    if (!path) continue;
    // Stored even when the open gave no descriptor, so that the name still exists and opening it
    // says EACCES, not ENOENT.
    snapshot->files_[path->filename().string()] = snapshot->Open(*path, wanted.maxSize);
  }
  std::vector<std::string> rewritten;
  for (const SnapshotFile& wanted : files)
    if (wanted.rewritten) rewritten.push_back(wanted.name);
  for (const RecoveredFile& recovered : ViewOfInterruptedReplacement(folder, rewritten)) {
    snapshot->Drop(recovered.name);
    // Without a source the name stays dropped and reads as missing.
    if (!recovered.source) continue;
    uint64_t maxSize = kNoSizeLimit;
    for (const SnapshotFile& wanted : files)
      if (FileNamesMatch(wanted.name, recovered.name)) maxSize = wanted.maxSize;
    snapshot->files_[recovered.name] = snapshot->Open(*recovered.source, maxSize);
  }
  return snapshot;
}

// The real folder must outlive the snapshot, since its descriptors are closed through it here.
DiarySnapshot::~DiarySnapshot() {
  for (const auto& [name, file] : files_)
    if (file.fd >= 0) real_.Close(file.fd);
}

DiarySnapshot::File DiarySnapshot::Open(const fs::path& path, uint64_t maxSize) {
  File file;
  file.mode = PermissionsOf(real_, path);
  if (std::optional<int> fd = OpenDataFileForReading(real_, path, maxSize, file.size))
    file.fd = *fd;
  return file;
}

void DiarySnapshot::Drop(const std::string& name) {
  // The journal's spelling of the name stands for the file of any case.
  for (auto it = files_.begin(); it != files_.end();) {
    if (!FileNamesMatch(it->first, name)) {
      ++it;
      continue;
    }
    if (it->second.fd >= 0) real_.Close(it->second.fd);
    it = files_.erase(it);
  }
}

// The folder must be spelled exactly as path() and the name in its stored case; only Drop ignores
// case.
const DiarySnapshot::File* DiarySnapshot::Find(const fs::path& path) const {
  if (path.parent_path() != this->path()) return nullptr;
  auto it = files_.find(path.filename().string());
  return it == files_.end() ? nullptr : &it->second;
}

int DiarySnapshot::OpenForReading(const fs::path& path) {
  const File* file = Find(path);
  if (file == nullptr || file->fd < 0) {
    errno = file == nullptr ? ENOENT : EACCES;
    return -1;
  }
  int fd = nextFd_++;
  // The pointer into files_ stays good because the table no longer changes once Take has returned.
  open_[fd] = OpenFile{file};
  return fd;
}

int DiarySnapshot::StatusOfOpenFile(int fd, struct stat& status) {
  auto it = open_.find(fd);
  if (it == open_.end()) {
    errno = EBADF;
    return -1;
  }
  status = {};
  status.st_mode = S_IFREG | it->second.file->mode;
  status.st_size = static_cast<off_t>(it->second.file->size);
  return 0;
}

ssize_t DiarySnapshot::Read(int fd, char* buffer, size_t size) {
  auto it = open_.find(fd);
  if (it == open_.end()) {
    errno = EBADF;
    return -1;
  }
  // Each reader of the snapshot has its own place in the file, so the one
  // descriptor is read at an offset.
  const File& file = *it->second.file;
  ssize_t n = real_.ReadAt(file.fd, buffer, size, static_cast<off_t>(it->second.offset));
  // Only a successful read moves the place. With 100 bytes and a 64-byte buffer, the reads give
  // 64, 36 and then 0, and the offset stays at 100.
  if (n > 0) it->second.offset += static_cast<size_t>(n);
  return n;
}

int DiarySnapshot::Close(int fd) {
  // Forgets this reader only; the real descriptor stays open for others until the snapshot goes.
  open_.erase(fd);
  return 0;
}

int DiarySnapshot::Status(const fs::path& path, struct stat& status, bool) {
  status = {};
  if (path == this->path()) {
    // No write bit, in keeping with the refused changes.
    status.st_mode = S_IFDIR | 0555;
    return 0;
  }
  const File* file = Find(path);
  if (file == nullptr) {
    errno = ENOENT;
    return -1;
  }
  status.st_mode = S_IFREG | file->mode;
  status.st_size = static_cast<off_t>(file->size);
  return 0;
}

int DiarySnapshot::ReadLink(const fs::path&, std::string&) {
  errno = EINVAL;  // nothing in a snapshot is a link
  return -1;
}

std::vector<std::string> DiarySnapshot::List(const fs::path& folder) {
  std::vector<std::string> names;
  // Another folder gives an empty list, not an error.
  if (folder != path()) return names;
  for (const auto& [name, file] : files_) names.push_back(name);
  return names;
}

int DiarySnapshot::CreateUnique(std::string&) {
  return Refused();
}
ssize_t DiarySnapshot::Write(int, const char*, size_t) {
  return Refused();
}
int DiarySnapshot::Sync(int) {
  return Refused();
}
int DiarySnapshot::ChangeMode(int, mode_t) {
  return Refused();
}
int DiarySnapshot::Rename(const fs::path&, const fs::path&) {
  return Refused();
}
int DiarySnapshot::Link(const fs::path&, const fs::path&) {
  return Refused();
}
int DiarySnapshot::Remove(const fs::path&) {
  return Refused();
}
int DiarySnapshot::SyncFolder(const fs::path&) {
  return Refused();
}
int DiarySnapshot::OpenLockFile(const fs::path&, bool) {
  return Refused();
}
int DiarySnapshot::LockByte(int, short, off_t, bool) {
  return Refused();
}
int DiarySnapshot::Truncate(int, off_t) {
  return Refused();
}
ssize_t DiarySnapshot::WriteAt(int, const char*, size_t, off_t) {
  return Refused();
}
ssize_t DiarySnapshot::ReadAt(int, char*, size_t, off_t) {
  return Refused();
}
int DiarySnapshot::CloseLockFile(int) {
  // Succeeds because OpenLockFile never hands out a descriptor, so nothing is left to close.
  return 0;
}

}  // namespace spokepad
