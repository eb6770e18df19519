/*
 * Passes file system calls on to PosixDataFolder, while recording each one and failing or killing
 * the process at points a test has planned. Every override first goes through Enter, which logs
 * the call, counts down a planned kill and then the planned failures; an error it returns is
 * handed to the caller. Except for the two closes, a planned failure means that the real call is
 * not made. openFiles_ maps descriptors to paths, so that calls taking only a descriptor are
 * logged with the file they concern.
 */
#include "support/faulty_data_folder.h"

#include <csignal>

namespace spokepad::test {
namespace fs = std::filesystem;

// There is no default case, so that a compiler can warn when a new FolderCall has no name here.
// CloseLockFile leaves the switch and takes the return after it, which also gives the function a
// value on every path.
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
    case FolderCall::CopyRange:
      return "copy_file_range";
    case FolderCall::ReadAt:
      return "pread";
    case FolderCall::RealPath:
      return "realpath";
    case FolderCall::MayChangeEntries:
      return "faccessat";
    case FolderCall::LockFolderItself:
      return "flock";
    case FolderCall::CloseLockFile:
      break;
  }
  return "close lock file";
}

// Decides which calls KillBeforeSaveStep counts. Reading, status and lock calls do not count, nor
// do Truncate and WriteAt, so adding one of those to a save does not shift the kill points.
bool IsSaveStep(FolderCall call) {
  switch (call) {
    case FolderCall::CreateUnique:
    case FolderCall::Write:
    case FolderCall::CopyRange:
    case FolderCall::Sync:
    case FolderCall::Close:
    case FolderCall::ChangeMode:
    case FolderCall::Rename:
    case FolderCall::Link:
    case FolderCall::Remove:
    case FolderCall::SyncFolder:
      return true;
    // A new kind of call is no save step until it is listed above.
    default:
      return false;
  }
}

// The count starts when the plan is made: occurrence 1 is the next call of that kind, and calls
// already made do not matter. A plan fires once; with 0 or less it never does. `err` is the error
// the caller will see.
void FaultyDataFolder::FailCall(FolderCall call, int occurrence, int err) {
  failures_.push_back({call, occurrence, err});
}

// 1 kills before the next save step, and 0 or less switches the kill off. A later call replaces
// the earlier countdown.
void FaultyDataFolder::KillBeforeSaveStep(int n) {
  killCountdown_ = n;
}

std::optional<SystemError> FaultyDataFolder::Enter(FolderCall call, const fs::path& path) {
  // Logged before anything can go wrong, so that `calls` also holds the calls that were made to
  // fail.
  calls.push_back({call, path});
  // The order of the tests matters: the countdown moves for save steps only and stays at 0 once it
  // gets there. With 3 and the steps create, write, fsync, the process dies before the fsync, with
  // the first two done. SIGKILL cannot be caught, so no destructor or handler tidies up, much as
  // in a real crash.
  if (killCountdown_ > 0 && IsSaveStep(call) && --killCountdown_ == 0) ::raise(SIGKILL);
  std::optional<SystemError> failure;
  // Every planned failure counts this call, so that plans for the same kind
  // keep counting from the same start.
  for (Failure& planned : failures_) {
    // With writes planned to fail at occurrences 1 and 2, the first write fires the first plan and
    // takes the second from 2 to 1, so the next write fails too. When two plans fall on the same
    // call, the later one's error is returned.
    if (planned.call == call && planned.remaining > 0 && --planned.remaining == 0)
      failure = SystemError{planned.err};
  }
  return failure;
}

// A descriptor that was not opened through this object, or is already closed, gives an empty path
// and no error.
fs::path FaultyDataFolder::PathOf(int fd) const {
  auto it = openFiles_.find(fd);
  return it == openFiles_.end() ? fs::path() : it->second;
}

SystemResult<int> FaultyDataFolder::OpenForReading(const fs::path& path) {
  if (auto failure = Enter(FolderCall::OpenForReading, path)) return *failure;
  SystemResult<int> fd = PosixDataFolder::OpenForReading(path);
  // Remembered only on success; a reused descriptor number simply takes the new path.
  if (fd) openFiles_[*fd] = path;
  return fd;
}

SystemResult<UniqueFile> FaultyDataFolder::CreateUnique(const std::string& pathTemplate) {
  if (auto failure = Enter(FolderCall::CreateUnique, pathTemplate)) return *failure;
  SystemResult<UniqueFile> file = PosixDataFolder::CreateUnique(pathTemplate);
  if (file) {
    openFiles_[file->fd] = file->path;
    // Enter logged the template, as the real name was not known yet; it is put right here. A
    // creation that fails keeps the template in the log.
    calls.back().path = file->path;
  }
  return file;
}

SystemResult<size_t> FaultyDataFolder::Read(int fd, char* buffer, size_t size) {
  // The buffer is left as it was when the failure is a planned one.
  if (auto failure = Enter(FolderCall::Read, PathOf(fd))) return *failure;
  return PosixDataFolder::Read(fd, buffer, size);
}

SystemResult<size_t> FaultyDataFolder::Write(int fd, const char* bytes, size_t size) {
  // A planned failure writes nothing at all; it does not imitate a write that stopped half way.
  if (auto failure = Enter(FolderCall::Write, PathOf(fd))) return *failure;
  return PosixDataFolder::Write(fd, bytes, size);
}

SystemResult<size_t> FaultyDataFolder::CopyRange(int from, off_t& offset, int to, size_t size) {
  // Logged under the file written to, not the source. On a planned failure `offset` does not move,
  // so a caller can fall back to another way of copying from the same place.
  if (auto failure = Enter(FolderCall::CopyRange, PathOf(to))) return *failure;
  return PosixDataFolder::CopyRange(from, offset, to, size);
}

SystemStatus FaultyDataFolder::Sync(int fd) {
  if (auto failure = Enter(FolderCall::Sync, PathOf(fd))) return *failure;
  return PosixDataFolder::Sync(fd);
}

SystemStatus FaultyDataFolder::Close(int fd) {
  // The path has to be looked up before the entry is erased, and the entry goes even if the close
  // fails, since the system may hand the same number to the next file opened.
  std::optional<SystemError> failure = Enter(FolderCall::Close, PathOf(fd));
  openFiles_.erase(fd);
  // As on Linux, a close that reports a failure has still let go of the
  // descriptor.
  SystemStatus closed = PosixDataFolder::Close(fd);
  // The planned error wins over whatever the real close reported.
  if (failure) return *failure;
  return closed;
}

SystemStatus FaultyDataFolder::ChangeMode(int fd, mode_t mode) {
  if (auto failure = Enter(FolderCall::ChangeMode, PathOf(fd))) return *failure;
  return PosixDataFolder::ChangeMode(fd, mode);
}

SystemStatus FaultyDataFolder::Rename(const fs::path& from, const fs::path& to) {
  // Logged under the new name; `from` does not appear in the record.
  if (auto failure = Enter(FolderCall::Rename, to)) return *failure;
  return PosixDataFolder::Rename(from, to);
}

SystemStatus FaultyDataFolder::Link(const fs::path& existing, const fs::path& name) {
  // As with Rename, the log holds the name being made and not the existing file.
  if (auto failure = Enter(FolderCall::Link, name)) return *failure;
  return PosixDataFolder::Link(existing, name);
}

SystemStatus FaultyDataFolder::Remove(const fs::path& path) {
  if (auto failure = Enter(FolderCall::Remove, path)) return *failure;
  return PosixDataFolder::Remove(path);
}

SystemStatus FaultyDataFolder::SyncFolder(const fs::path& folder) {
  if (auto failure = Enter(FolderCall::SyncFolder, folder)) return *failure;
  return PosixDataFolder::SyncFolder(folder);
}

SystemResult<struct stat> FaultyDataFolder::Status(const fs::path& path, bool followLinks) {
  // The log does not tell whether links were to be followed.
  if (auto failure = Enter(FolderCall::Status, path)) return *failure;
  return PosixDataFolder::Status(path, followLinks);
}

SystemResult<std::string> FaultyDataFolder::ReadLink(const fs::path& path) {
  if (auto failure = Enter(FolderCall::ReadLink, path)) return *failure;
  return PosixDataFolder::ReadLink(path);
}

SystemResult<fs::path> FaultyDataFolder::RealPath(const fs::path& path) {
  if (auto failure = Enter(FolderCall::RealPath, path)) return *failure;
  return PosixDataFolder::RealPath(path);
}

SystemStatus FaultyDataFolder::MayChangeEntries(const fs::path& folder) {
  if (auto failure = Enter(FolderCall::MayChangeEntries, folder)) return *failure;
  return PosixDataFolder::MayChangeEntries(folder);
}

SystemResult<std::vector<std::string>> FaultyDataFolder::List(const fs::path& folder) {
  if (auto failure = Enter(FolderCall::List, folder)) return *failure;
  return PosixDataFolder::List(folder);
}

SystemResult<struct stat> FaultyDataFolder::StatusOfOpenFile(int fd) {
  if (auto failure = Enter(FolderCall::StatusOfOpenFile, PathOf(fd))) return *failure;
  return PosixDataFolder::StatusOfOpenFile(fd);
}

SystemResult<int> FaultyDataFolder::OpenLockFile(const fs::path& path, bool forWriter) {
  if (auto failure = Enter(FolderCall::OpenLockFile, path)) return *failure;
  SystemResult<int> fd = PosixDataFolder::OpenLockFile(path, forWriter);
  // Lock files go into the same map as data files, so that LockByte and CloseLockFile are logged
  // with their path.
  if (fd) openFiles_[*fd] = path;
  return fd;
}

SystemStatus FaultyDataFolder::LockByte(int fd, short kind, off_t byte, bool wait) {
  // A planned failure takes or releases no lock. The kind and the byte are not recorded, so a test
  // tells lock calls apart by their order.
  if (auto failure = Enter(FolderCall::LockByte, PathOf(fd))) return *failure;
  return PosixDataFolder::LockByte(fd, kind, byte, wait);
}

SystemStatus FaultyDataFolder::Truncate(int fd, off_t size) {
  if (auto failure = Enter(FolderCall::Truncate, PathOf(fd))) return *failure;
  return PosixDataFolder::Truncate(fd, size);
}

SystemResult<size_t> FaultyDataFolder::WriteAt(int fd, const char* bytes, size_t size,
                                               off_t offset) {
  if (auto failure = Enter(FolderCall::WriteAt, PathOf(fd))) return *failure;
  return PosixDataFolder::WriteAt(fd, bytes, size, offset);
}

SystemResult<size_t> FaultyDataFolder::ReadAt(int fd, char* buffer, size_t size, off_t offset) {
  if (auto failure = Enter(FolderCall::ReadAt, PathOf(fd))) return *failure;
  return PosixDataFolder::ReadAt(fd, buffer, size, offset);
}

SystemResult<int> FaultyDataFolder::LockFolderItself(bool wait) {
  // The call names no path, so the data folder's own is logged, and kept below for the descriptor
  // that comes back.
  if (auto failure = Enter(FolderCall::LockFolderItself, path())) return *failure;
  SystemResult<int> fd = PosixDataFolder::LockFolderItself(wait);
  if (fd) openFiles_[*fd] = path();
  return fd;
}

SystemStatus FaultyDataFolder::CloseLockFile(int fd) {
  // Works as Close does: the real call is made even when a failure is planned, so that a test of
  // the error path does not leave the lock file open behind it.
  std::optional<SystemError> failure = Enter(FolderCall::CloseLockFile, PathOf(fd));
  openFiles_.erase(fd);
  SystemStatus closed = PosixDataFolder::CloseLockFile(fd);
  if (failure) return *failure;
  return closed;
}

}  // namespace spokepad::test
