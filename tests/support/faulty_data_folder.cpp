#include "support/faulty_data_folder.h"

#include <cerrno>
#include <csignal>

namespace spokepad::test {
namespace fs = std::filesystem;

std::string_view NameOf(FolderCall call) {
  switch (call) {
    case FolderCall::OpenForReading:
      return "open";
    case FolderCall::CreateUnique:
      return "create";
    case FolderCall::Read:
      return "read";
    case FolderCall::Write:
      return "write";
    case FolderCall::Sync:
      return "fsync";
    case FolderCall::Close:
      return "close";
    case FolderCall::ChangeMode:
      return "fchmod";
    case FolderCall::Rename:
      return "rename";
    case FolderCall::Link:
      return "link";
    case FolderCall::Remove:
      return "unlink";
    case FolderCall::SyncFolder:
      return "folder fsync";
    case FolderCall::Status:
      return "stat";
    case FolderCall::ReadLink:
      return "readlink";
    case FolderCall::List:
      return "list";
    case FolderCall::StatusOfOpenFile:
      return "fstat";
    case FolderCall::OpenLockFile:
      return "open lock file";
    case FolderCall::LockByte:
      return "lock";
    case FolderCall::Truncate:
      return "ftruncate";
    case FolderCall::WriteAt:
      return "pwrite";
    case FolderCall::ReadAt:
      return "pread";
    case FolderCall::CloseLockFile:
      break;
  }
  return "close lock file";
}

bool IsSaveStep(FolderCall call) {
  switch (call) {
    case FolderCall::CreateUnique:
    case FolderCall::Write:
    case FolderCall::Sync:
    case FolderCall::Close:
    case FolderCall::ChangeMode:
    case FolderCall::Rename:
    case FolderCall::Link:
    case FolderCall::Remove:
    case FolderCall::SyncFolder:
      return true;
    default:
      return false;
  }
}

void FaultyDataFolder::FailCall(FolderCall call, int occurrence, int err) {
  failures_.push_back({call, occurrence, err});
}

void FaultyDataFolder::KillBeforeSaveStep(int n) {
  killCountdown_ = n;
}

bool FaultyDataFolder::Enter(FolderCall call, const fs::path& path) {
  calls.push_back({call, path});
  if (killCountdown_ > 0 && IsSaveStep(call) && --killCountdown_ == 0) ::raise(SIGKILL);
  bool fails = false;
  int err = 0;
  // Every planned failure counts this call, so that plans for the same kind
  // keep counting from the same start.
  for (Failure& failure : failures_) {
    if (failure.call == call && failure.remaining > 0 && --failure.remaining == 0) {
      fails = true;
      err = failure.err;
    }
  }
  if (fails) errno = err;
  return !fails;
}

fs::path FaultyDataFolder::PathOf(int fd) const {
  auto it = openFiles_.find(fd);
  return it == openFiles_.end() ? fs::path() : it->second;
}

int FaultyDataFolder::OpenForReading(const fs::path& path) {
  if (!Enter(FolderCall::OpenForReading, path)) return -1;
  int fd = PosixDataFolder::OpenForReading(path);
  if (fd >= 0) openFiles_[fd] = path;
  return fd;
}

int FaultyDataFolder::CreateUnique(std::string& pathTemplate) {
  if (!Enter(FolderCall::CreateUnique, pathTemplate)) return -1;
  int fd = PosixDataFolder::CreateUnique(pathTemplate);
  if (fd >= 0) {
    openFiles_[fd] = pathTemplate;
    calls.back().path = pathTemplate;
  }
  return fd;
}

ssize_t FaultyDataFolder::Read(int fd, char* buffer, size_t size) {
  if (!Enter(FolderCall::Read, PathOf(fd))) return -1;
  return PosixDataFolder::Read(fd, buffer, size);
}

ssize_t FaultyDataFolder::Write(int fd, const char* bytes, size_t size) {
  if (!Enter(FolderCall::Write, PathOf(fd))) return -1;
  return PosixDataFolder::Write(fd, bytes, size);
}

int FaultyDataFolder::Sync(int fd) {
  if (!Enter(FolderCall::Sync, PathOf(fd))) return -1;
  return PosixDataFolder::Sync(fd);
}

int FaultyDataFolder::Close(int fd) {
  bool ok = Enter(FolderCall::Close, PathOf(fd));
  int err = errno;
  openFiles_.erase(fd);
  // As on Linux, a close that reports a failure has still let go of the
  // descriptor.
  int result = PosixDataFolder::Close(fd);
  if (!ok) {
    errno = err;
    return -1;
  }
  return result;
}

int FaultyDataFolder::ChangeMode(int fd, mode_t mode) {
  if (!Enter(FolderCall::ChangeMode, PathOf(fd))) return -1;
  return PosixDataFolder::ChangeMode(fd, mode);
}

int FaultyDataFolder::Rename(const fs::path& from, const fs::path& to) {
  if (!Enter(FolderCall::Rename, to)) return -1;
  return PosixDataFolder::Rename(from, to);
}

int FaultyDataFolder::Link(const fs::path& existing, const fs::path& name) {
  if (!Enter(FolderCall::Link, name)) return -1;
  return PosixDataFolder::Link(existing, name);
}

int FaultyDataFolder::Remove(const fs::path& path) {
  if (!Enter(FolderCall::Remove, path)) return -1;
  return PosixDataFolder::Remove(path);
}

int FaultyDataFolder::SyncFolder(const fs::path& folder) {
  if (!Enter(FolderCall::SyncFolder, folder)) return -1;
  return PosixDataFolder::SyncFolder(folder);
}

int FaultyDataFolder::Status(const fs::path& path, struct stat& status, bool followLinks) {
  if (!Enter(FolderCall::Status, path)) return -1;
  return PosixDataFolder::Status(path, status, followLinks);
}

int FaultyDataFolder::ReadLink(const fs::path& path, std::string& target) {
  if (!Enter(FolderCall::ReadLink, path)) return -1;
  return PosixDataFolder::ReadLink(path, target);
}

std::vector<std::string> FaultyDataFolder::List(const fs::path& folder) {
  if (!Enter(FolderCall::List, folder)) return {};
  return PosixDataFolder::List(folder);
}

int FaultyDataFolder::StatusOfOpenFile(int fd, struct stat& status) {
  if (!Enter(FolderCall::StatusOfOpenFile, PathOf(fd))) return -1;
  return PosixDataFolder::StatusOfOpenFile(fd, status);
}

int FaultyDataFolder::OpenLockFile(const fs::path& path, bool create) {
  if (!Enter(FolderCall::OpenLockFile, path)) return -1;
  int fd = PosixDataFolder::OpenLockFile(path, create);
  if (fd >= 0) openFiles_[fd] = path;
  return fd;
}

int FaultyDataFolder::LockByte(int fd, short kind, off_t byte, bool wait) {
  if (!Enter(FolderCall::LockByte, PathOf(fd))) return -1;
  return PosixDataFolder::LockByte(fd, kind, byte, wait);
}

int FaultyDataFolder::Truncate(int fd, off_t size) {
  if (!Enter(FolderCall::Truncate, PathOf(fd))) return -1;
  return PosixDataFolder::Truncate(fd, size);
}

ssize_t FaultyDataFolder::WriteAt(int fd, const char* bytes, size_t size, off_t offset) {
  if (!Enter(FolderCall::WriteAt, PathOf(fd))) return -1;
  return PosixDataFolder::WriteAt(fd, bytes, size, offset);
}

ssize_t FaultyDataFolder::ReadAt(int fd, char* buffer, size_t size, off_t offset) {
  if (!Enter(FolderCall::ReadAt, PathOf(fd))) return -1;
  return PosixDataFolder::ReadAt(fd, buffer, size, offset);
}

int FaultyDataFolder::CloseLockFile(int fd) {
  bool ok = Enter(FolderCall::CloseLockFile, PathOf(fd));
  openFiles_.erase(fd);
  int result = PosixDataFolder::CloseLockFile(fd);
  return ok ? result : -1;
}

}  // namespace spokepad::test
