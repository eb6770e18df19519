#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <utility>

namespace spokepad {
namespace fs = std::filesystem;

namespace {

constexpr off_t kWriterByte = 0;
constexpr off_t kSaveByte = 1;
// A lock file replaced or removed between its open and its lock is opened
// again; a folder where that keeps happening gets the last attempt's answer.
constexpr int kOpenAttempts = 8;

fs::path LockPath(const DataFolder& folder) {
  return folder.path() / std::string(kFolderLockName);
}

// The process id the writer noted, 0 when there is none to be read.
pid_t NotedHolder(DataFolder& folder, int fd) {
  char text[32] = {};
  SystemResult<size_t> n = folder.ReadAt(fd, text, sizeof text - 1, 0);
  if (!n || *n == 0) return 0;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(text, text + *n, pid);
  if (ec != std::errc{} || end == text || pid <= 0) return 0;
  return pid;
}

// The open file is still the one the folder names: a lock on a file that
// was removed or replaced meanwhile would keep no one else out.
bool StillTheLockFile(DataFolder& folder, int fd) {
  SystemResult<struct stat> open = folder.StatusOfOpenFile(fd);
  if (!open) return false;
  SystemResult<struct stat> named = folder.Status(LockPath(folder), false);
  if (!named) return false;
  return open->st_dev == named->st_dev && open->st_ino == named->st_ino;
}

// The lock file open with `byte` locked as `kind`, waiting for it; empty
// when there is no lock file to be had or it cannot take that lock.
FolderLock LockedWhenFree(DataFolder& folder, bool create, short kind, off_t byte) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    SystemResult<int> fd = folder.OpenLockFile(LockPath(folder), create);
    if (!fd) return {};
    FolderLock lock(folder, *fd);
    if (!folder.LockByte(*fd, kind, byte, true)) return {};
    if (StillTheLockFile(folder, *fd)) return lock;
  }
  return {};
}

}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept
    : folder_(other.folder_), fd_(std::exchange(other.fd_, -1)), clearNote_(other.clearNote_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    folder_ = other.folder_;
    fd_ = std::exchange(other.fd_, -1);
    clearNote_ = other.clearNote_;
  }
  return *this;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  // Letting go cannot fail in a way that keeps the lock: the lock goes with
  // the open file, and the note is only a courtesy.
  if (clearNote_) (void)folder_->Truncate(fd_, 0);
  (void)folder_->CloseLockFile(fd_);
  fd_ = -1;
}

WriterLockAttempt TakeWriterLock(DataFolder& folder, bool wait) {
  WriterLockAttempt attempt;
  for (int tries = 0; tries < kOpenAttempts; ++tries) {
    SystemResult<int> opened = folder.OpenLockFile(LockPath(folder), true);
    if (!opened) {
      attempt.outcome = WriterLockAttempt::Outcome::NoLockFile;
      attempt.error = opened.error().number;
      return attempt;
    }
    const int fd = *opened;
    FolderLock lock(folder, fd);
    // Only a regular file is a lock file: its note is written over.
    SystemResult<struct stat> st = folder.StatusOfOpenFile(fd);
    if (!st || !S_ISREG(st->st_mode)) {
      attempt.outcome = WriterLockAttempt::Outcome::NoLockFile;
      attempt.error = st ? EINVAL : st.error().number;
      return attempt;
    }
    if (SystemStatus locked = folder.LockByte(fd, F_WRLCK, kWriterByte, wait); !locked) {
      const int err = locked.error().number;
      if (err == EAGAIN) {
        attempt.outcome = WriterLockAttempt::Outcome::HeldElsewhere;
        attempt.holder = NotedHolder(folder, fd);
        return attempt;
      }
      // A lock file this user may only read (EBADF) holds no writer's lock.
      attempt.outcome = WriterLockAttempt::Outcome::NoLockFile;
      attempt.error = err == EBADF ? EACCES : err;
      return attempt;
    }
    if (!StillTheLockFile(folder, fd)) continue;
    // The note of who writes is a courtesy for the message a second writer
    // shows; the lock works without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (folder.Truncate(fd, 0)) (void)folder.WriteAt(fd, pid.data(), pid.size(), 0);
    attempt.outcome = WriterLockAttempt::Outcome::Taken;
    lock.ClearNoteOnRelease();
    attempt.lock = std::move(lock);
    return attempt;
  }
  attempt.outcome = WriterLockAttempt::Outcome::NoLockFile;
  attempt.error = EAGAIN;
  return attempt;
}

FolderLock TakeSaveLock(DataFolder& folder) {
  return LockedWhenFree(folder, false, F_WRLCK, kSaveByte);
}

FolderLock TakeReaderLock(DataFolder& folder) {
  return LockedWhenFree(folder, true, F_RDLCK, kSaveByte);
}

}  // namespace spokepad
