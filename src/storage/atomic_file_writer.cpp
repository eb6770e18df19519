#include "storage/atomic_file_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/runtime_error.h"
#include "storage/data_file_names.h"
#include "storage/folder_lock.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPlace = "AtomicFileWriter";

// What a file new to the folder gets: the usual bits less the umask.
mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept {
  *this = std::move(other);
}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
  if (this != &other) {
    Abandon();
    folder_ = other.folder_;
    fd_ = other.fd_;
    ownsTemp_ = other.ownsTemp_;
    finished_ = other.finished_;
    mode_ = other.mode_;
    written_ = other.written_;
    writeBackStarted_ = other.writeBackStarted_;
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    other.fd_ = -1;
    other.ownsTemp_ = false;
  }
  return *this;
}

Result<void, BeginFailure> AtomicFileWriter::Begin(DataFolder& folder, const fs::path& target,
                                                   LinkReach reach) {
  Abandon();
  folder_ = &folder;
  finished_ = false;
  written_ = writeBackStarted_ = 0;
  CheckWriterLockStillHeld(folder);
  if (reach == LinkReach::kAnywhere) {
    target_ = FollowLinks(folder, target);
  } else {
    LinkEnd end = FollowLinksInFolder(folder, target);
    if (end.outsideFolder)
      return BeginFailure{SystemError{EXDEV}, LinkOutsideFolder{target, end.path}};
    target_ = std::move(end.path);
  }
  auto refused = [](int err) { return BeginFailure{SystemError{err}, std::nullopt}; };
  SystemResult<struct stat> old = folder.Status(target_, false);
  if (!old && old.error().number != ENOENT) return refused(old.error().number);
  if (old && (!S_ISREG(old->st_mode) || (old->st_mode & S_IWUSR) == 0))
    return refused(S_ISDIR(old->st_mode) ? EISDIR : EACCES);
  // Keep the old file's permission bits; a new file gets the usual ones.
  mode_ = old ? (old->st_mode & 07777) : NewFileMode();
  fs::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  SystemResult<UniqueFile> created =
      folder.CreateUnique((dir / ("." + target_.filename().string() + ".XXXXXX")).string());
  if (!created) return refused(created.error().number);
  fd_ = created->fd;
  ownsTemp_ = true;
  temp_ = created->path;
  return {};
}

SystemError AtomicFileWriter::Failed(SystemError error) {
  Abandon();
  return error;
}

SystemStatus AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) return SystemError{EBADF};
  while (!bytes.empty()) {
    SystemResult<size_t> n = folder_->Write(fd_, bytes.data(), bytes.size());
    if (!n) {
      if (n.error().number == EINTR) continue;
      return Failed(n.error());
    }
    // A write that takes nothing is a full disk that says so without errno.
    if (*n == 0) return Failed(SystemError{ENOSPC});
    bytes.remove_prefix(*n);
    written_ += static_cast<off_t>(*n);
  }
  StartWriteBackEveryFewMiB();
  return {};
}

SystemStatus AtomicFileWriter::Copy(int source, off_t offset, size_t size) {
  if (fd_ < 0) return SystemError{EBADF};
  while (size > 0) {
    // A piece at a time, so that the write-back can start between them.
    constexpr size_t kCopyStep = size_t{4} << 20;
    SystemResult<size_t> n = folder_->CopyRange(source, offset, fd_, std::min(size, kCopyStep));
    if (!n) {
      const int err = n.error().number;
      if (err == EINTR) continue;
      // No copy in the kernel here (an old kernel, a file system or a
      // folder that cannot): the same bytes through the program. Nothing
      // has been appended by the call that failed.
      if (err == ENOSYS || err == EXDEV || err == EOPNOTSUPP || err == EINVAL)
        return CopyThroughBuffer(source, offset, size);
      return Failed(n.error());
    }
    if (*n == 0) return Failed(SystemError{EIO});
    size -= *n;
    written_ += static_cast<off_t>(*n);
    StartWriteBackEveryFewMiB();
  }
  return {};
}

SystemStatus AtomicFileWriter::CopyThroughBuffer(int source, off_t offset, size_t size) {
  std::vector<char> buffer(std::min(size, size_t{1} << 17));
  while (size > 0) {
    SystemResult<size_t> n =
        folder_->ReadAt(source, buffer.data(), std::min(size, buffer.size()), offset);
    if (!n) {
      if (n.error().number == EINTR) continue;
      return Failed(n.error());
    }
    if (*n == 0) return Failed(SystemError{EIO});
    if (SystemStatus written = Write(std::string_view(buffer.data(), *n)); !written) return written;
    offset += static_cast<off_t>(*n);
    size -= *n;
  }
  return {};
}

void AtomicFileWriter::StartWriteBackEveryFewMiB() {
  // Every few MiB the bytes written so far start on their way to disk: a
  // large file's closing fsync then waits for little more than the last of
  // them instead of all, and the fsync still decides that the file is safe.
  constexpr off_t kWriteBackStep = off_t{4} << 20;
  if (written_ - writeBackStarted_ >= kWriteBackStep) {
    folder_->StartWriteBack(fd_, writeBackStarted_, written_ - writeBackStarted_);
    writeBackStarted_ = written_;
  }
}

void AtomicFileWriter::StartWriteBackOfAllWritten() {
  if (fd_ < 0 || written_ == writeBackStarted_) return;
  folder_->StartWriteBack(fd_, writeBackStarted_, written_ - writeBackStarted_);
  writeBackStarted_ = written_;
}

SystemStatus AtomicFileWriter::Finish() {
  if (finished_) return {};
  if (fd_ < 0) return SystemError{EBADF};
  if (SystemStatus mode = folder_->ChangeMode(fd_, mode_); !mode) return Failed(mode.error());
  if (SystemStatus synced = folder_->Sync(fd_); !synced) return Failed(synced.error());
  int fd = fd_;
  fd_ = -1;
  // A failed close may have lost bytes (some file systems report late
  // write errors only here); the descriptor is gone either way.
  if (SystemStatus closed = folder_->Close(fd); !closed) return Failed(closed.error());
  finished_ = true;
  return {};
}

SystemStatus AtomicFileWriter::Commit() {
  if (SystemStatus finished = Finish(); !finished) return finished;
  {
    FolderLock saveLock = TakeSaveLock(*folder_);
    if (SystemStatus renamed = folder_->Rename(temp_, target_); !renamed)
      return Failed(renamed.error());
  }
  ownsTemp_ = false;
  fs::path dir = target_.parent_path();
  // The new file is in place and the save is done; only whether its name is
  // on disk yet is in doubt, which is told once the program is back on the
  // plain terminal.
  if (SystemStatus synced = folder_->SyncFolder(dir.empty() ? fs::path(".") : dir); !synced) {
    folder_->NoteLateFailure("the save of " + target_.string() +
                             " is done, but flushing its folder to disk failed (" +
                             std::strerror(synced.error().number) + ")");
  }
  return {};
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) {
    (void)folder_->Close(fd_);
    fd_ = -1;
  }
  if (ownsTemp_) {
    (void)folder_->Remove(temp_);
    ownsTemp_ = false;
  }
}

void AtomicFileWriter::Release() {
  ownsTemp_ = false;
}

void WriteAndCommitOrRaise(AtomicFileWriter& file, std::string_view bytes) {
  CheckOrRaise(file.Write(bytes), FileAccess::Writing, kPlace);
  CheckOrRaise(file.Commit(), FileAccess::Writing, kPlace);
}

}  // namespace spokepad
