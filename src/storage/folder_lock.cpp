#include "storage/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace spokepad {
namespace fs = std::filesystem;

namespace {

constexpr off_t kWriterByte = 0;
constexpr off_t kSaveByte = 1;
// A lock file replaced or removed between its open and its lock is opened
// again; a folder where that keeps happening gets the last attempt's answer.
constexpr int kOpenAttempts = 8;
// A writer that has just taken its lock may not have written its note yet;
// the note is read again a few times, a short while apart, before the
// message goes without the process id.
constexpr int kNoteReadings = 10;
constexpr std::chrono::milliseconds kNoteWait{10};

fs::path LockPath(const DataFolder& folder) {
  return folder.path() / std::string(kFolderLockName);
}

// The process id the writer noted, 0 when there is none to be read.
pid_t NoteOnce(DataFolder& folder, int fd) {
  char text[32] = {};
  SystemResult<size_t> n = folder.ReadAt(fd, text, sizeof text - 1, 0);
  if (!n || *n == 0) return 0;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(text, text + *n, pid);
  if (ec != std::errc{} || end == text || pid <= 0) return 0;
  return pid;
}

pid_t NotedHolder(DataFolder& folder, int fd) {
  for (int reading = 1;; ++reading) {
    if (pid_t pid = NoteOnce(folder, fd); pid > 0 || reading == kNoteReadings) return pid;
    std::this_thread::sleep_for(kNoteWait);
  }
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

// Why the writer's lock file cannot be opened: a folder where nothing can be
// saved anyway goes without a lock, a lock file this user may not write in a
// folder he could save in does not.
WriterLockAttempt::Outcome UnopenedLockFile(DataFolder& folder, int err) {
  using Outcome = WriterLockAttempt::Outcome;
  if (err != EACCES && err != EPERM) return Outcome::NoLockFile;
  if (!folder.MayChangeEntries(folder.path())) return Outcome::NoLockFile;
  return Outcome::LockFileNotWritable;
}

}  // namespace

std::string DiaryLockLost::Line(std::string_view runner) const {
  return "the diary's lock file " + lockFile_.string() + " was removed or replaced while " +
         std::string(runner) + " ran; nothing was saved";
}

FolderLock FolderLock::OnHeldFile(DataFolder& folder, int fd, off_t byte) {
  FolderLock lock(folder, fd);
  lock.heldByte_ = byte;
  return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : folder_(other.folder_),
      fd_(std::exchange(other.fd_, -1)),
      writers_(other.writers_),
      heldByte_(other.heldByte_),
      folderFd_(std::exchange(other.folderFd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    folder_ = other.folder_;
    fd_ = std::exchange(other.fd_, -1);
    writers_ = other.writers_;
    heldByte_ = other.heldByte_;
    folderFd_ = std::exchange(other.folderFd_, -1);
  }
  return *this;
}

void FolderLock::HoldFolderToo(int folderFd) {
  folderFd_ = folderFd;
}

void FolderLock::BecomeWritersLock() {
  writers_ = true;
  folder_->SetWriterLockFile(fd_);
}

void FolderLock::Release() {
  if (folderFd_ >= 0) (void)folder_->CloseLockFile(std::exchange(folderFd_, -1));
  if (fd_ < 0) return;
  if (heldByte_ >= 0) {
    // The file stays open for the writer's lock; only this byte goes.
    (void)folder_->LockByte(fd_, F_UNLCK, heldByte_, false);
    fd_ = -1;
    return;
  }
  // Letting go cannot fail in a way that keeps the lock: the lock goes with
  // the open file, and the note is only a courtesy.
  if (writers_) {
    (void)folder_->Truncate(fd_, 0);
    if (folder_->writerLockFile() == fd_) folder_->SetWriterLockFile(-1);
  }
  (void)folder_->CloseLockFile(fd_);
  fd_ = -1;
}

// The process id in the lock file, read without creating or changing it; 0
// where there is none (the lock file of the writer was removed).
pid_t HolderNamedInLockFile(DataFolder& folder) {
  SystemResult<int> fd = folder.OpenLockFile(LockPath(folder), false);
  if (!fd) return 0;
  FolderLock reading(folder, *fd);
  return NotedHolder(folder, *fd);
}

namespace {

// Why the writer's byte of an open lock file was not taken: another writer
// holds it (named where its note says who), or the file takes no lock.
WriterLockAttempt WriterByteRefused(DataFolder& folder, int fd, int error) {
  WriterLockAttempt attempt;
  if (error == EAGAIN) {
    attempt.outcome = WriterLockAttempt::Outcome::HeldElsewhere;
    attempt.holder = NotedHolder(folder, fd);
    return attempt;
  }
  attempt.outcome = WriterLockAttempt::Outcome::NoLockFile;
  attempt.error = error;
  return attempt;
}

// The note of who writes is a courtesy for the message a second writer
// shows; the lock works without it. It is written over the old one and then
// cut to its length, so that a reader never finds it empty.
void NoteTheWriter(DataFolder& folder, int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  SystemResult<size_t> noted = folder.WriteAt(fd, pid.data(), pid.size(), 0);
  if (noted && *noted == pid.size()) (void)folder.Truncate(fd, static_cast<off_t>(pid.size()));
}

}  // namespace

WriterLockAttempt TakeWriterLock(DataFolder& folder, bool wait) {
  WriterLockAttempt attempt;
  // The folder itself is locked first: a lock file removed or replaced under
  // a running writer then still keeps a second writer out. A folder that
  // cannot be locked so (a network file system) has the lock file alone.
  SystemResult<int> folderLocked = folder.LockFolderItself(wait);
  if (!folderLocked && folderLocked.error().number == EAGAIN) {
    attempt.outcome = WriterLockAttempt::Outcome::HeldElsewhere;
    attempt.holder = HolderNamedInLockFile(folder);
    return attempt;
  }
  // Let go of again on every way out but the lock taken.
  int folderFd = folderLocked ? *folderLocked : -1;
  struct CloseUnlessKept {
    DataFolder& folder;
    int& fd;
    ~CloseUnlessKept() {
      if (fd >= 0) (void)folder.CloseLockFile(fd);
    }
  } closeUnlessKept{folder, folderFd};
  for (int tries = 0; tries < kOpenAttempts; ++tries) {
    SystemResult<int> opened = folder.OpenLockFile(LockPath(folder), true);
    if (!opened) {
      attempt.error = opened.error().number;
      attempt.outcome = UnopenedLockFile(folder, attempt.error);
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
      return WriterByteRefused(folder, fd, locked.error().number);
    }
    if (!StillTheLockFile(folder, fd)) continue;
    NoteTheWriter(folder, fd);
    attempt.outcome = WriterLockAttempt::Outcome::Taken;
    lock.BecomeWritersLock();
    if (folderFd >= 0) lock.HoldFolderToo(std::exchange(folderFd, -1));
    attempt.lock = std::move(lock);
    return attempt;
  }
  attempt.outcome = WriterLockAttempt::Outcome::NoLockFile;
  attempt.error = EAGAIN;
  return attempt;
}

void CheckWriterLockStillHeld(DataFolder& folder) {
  const int held = folder.writerLockFile();
  if (held >= 0 && !StillTheLockFile(folder, held)) throw DiaryLockLost(LockPath(folder));
}

FolderLock TakeSaveLock(DataFolder& folder) {
  const int held = folder.writerLockFile();
  if (held < 0) return {};
  CheckWriterLockStillHeld(folder);
  // The writer's byte and the save byte are both this one open file's, so
  // they never stand in each other's way.
  if (!folder.LockByte(held, F_WRLCK, kSaveByte, true)) return {};
  // Removed while the save waited for its readers: still nothing is renamed.
  FolderLock lock = FolderLock::OnHeldFile(folder, held, kSaveByte);
  CheckWriterLockStillHeld(folder);
  return lock;
}

FolderLock TakeReaderLock(DataFolder& folder) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    SystemResult<int> fd = folder.OpenLockFile(LockPath(folder), false);
    if (!fd) return {};
    FolderLock lock(folder, *fd);
    if (!folder.LockByte(*fd, F_RDLCK, kSaveByte, true)) return {};
    if (StillTheLockFile(folder, *fd)) return lock;
  }
  return {};
}

bool StillNoLockFile(DataFolder& folder) {
  SystemResult<struct stat> named = folder.Status(LockPath(folder), false);
  return !named && named.error().number == ENOENT;
}

}  // namespace spokepad
