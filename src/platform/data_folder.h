// The data folder as a device: the folder's path and every call the program
// makes on the files in it, one method per system call. The real folder
// passes each call to the system; a test folder can make any one of them
// fail, so that every step of a save can be seen failing.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/system_result.h"

namespace spokepad {

// A file CreateUnique made: its descriptor, open for writing, and the name
// it got.
struct UniqueFile {
  int fd = -1;
  std::filesystem::path path;
};

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}
  virtual ~DataFolder() = default;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // The "current directory" of the data files.
  const std::filesystem::path& path() const { return path_; }

  // Each call gives what its system call gives on success, or the errno it
  // failed with (platform/system_result.h); errno itself means nothing
  // afterwards.

  // open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY): a descriptor for reading
  // that never waits, whatever the name turns out to be (a FIFO, a device).
  virtual SystemResult<int> OpenForReading(const std::filesystem::path& path) = 0;
  // fstat: what an open descriptor is (a regular file, its size).
  virtual SystemResult<struct stat> StatusOfOpenFile(int fd) = 0;
  // mkostemp: a new file named by `pathTemplate` with its last six X's
  // replaced, open for writing, mode 0600.
  virtual SystemResult<UniqueFile> CreateUnique(const std::string& pathTemplate) = 0;
  // read and write: the count of bytes moved (0 from Read at the end).
  virtual SystemResult<size_t> Read(int fd, char* buffer, size_t size) = 0;
  virtual SystemResult<size_t> Write(int fd, const char* bytes, size_t size) = 0;
  // fsync: the file's bytes on disk.
  virtual SystemStatus Sync(int fd) = 0;
  // sync_file_range's start of write-back: `length` bytes from `offset` of a
  // file being written begin on their way to disk while more are written, so
  // that its Sync has less left to wait for. Only a hint: it promises
  // nothing, Sync is still what puts the bytes on disk, and a folder that
  // cannot start one does nothing.
  virtual void StartWriteBack(int /*fd*/, off_t /*offset*/, off_t /*length*/) {}
  // copy_file_range(from, &offset, to, NULL, size, 0): up to `size` bytes
  // of the file open as `from`, from `offset` on (which moves past them),
  // appended where `to` stands, copied by the kernel without passing
  // through the program (0 at the end of `from`). A folder that cannot copy
  // so says ENOSYS, and the caller reads and writes the bytes itself.
  virtual SystemResult<size_t> CopyRange(int /*from*/, off_t& /*offset*/, int /*to*/,
                                         size_t /*size*/) {
    return SystemError{ENOSYS};
  }
  // close: the descriptor is gone even when it fails.
  virtual SystemStatus Close(int fd) = 0;
  // fchmod: the permission bits of an open file.
  virtual SystemStatus ChangeMode(int fd, mode_t mode) = 0;
  virtual SystemStatus Rename(const std::filesystem::path& from,
                              const std::filesystem::path& to) = 0;
  // link: a second name for an existing file.
  virtual SystemStatus Link(const std::filesystem::path& existing,
                            const std::filesystem::path& name) = 0;
  // unlink.
  virtual SystemStatus Remove(const std::filesystem::path& path) = 0;
  // fsync on the folder itself: its entries (a rename, a new or removed
  // name) on disk.
  virtual SystemStatus SyncFolder(const std::filesystem::path& folder) = 0;
  // stat, or lstat when `followLinks` is false.
  virtual SystemResult<struct stat> Status(const std::filesystem::path& path, bool followLinks) = 0;
  // readlink: what a symbolic link points at.
  virtual SystemResult<std::string> ReadLink(const std::filesystem::path& path) = 0;
  // realpath: the folder or file at `path` by its one canonical name, every
  // link, "." and ".." in it resolved. It must exist.
  virtual SystemResult<std::filesystem::path> RealPath(const std::filesystem::path& path) = 0;
  // faccessat(W_OK | X_OK, AT_EACCESS) on a folder: whether this process may
  // create and rename files in it.
  virtual SystemStatus MayChangeEntries(const std::filesystem::path& folder) = 0;
  // The names in a folder (no "." or "..").
  virtual SystemResult<std::vector<std::string>> List(const std::filesystem::path& folder) = 0;

  // The folder's lock file, kept apart from the calls of a save.
  // open(path, O_RDWR | O_CREAT, 0666) for the writer, whose lock needs a
  // file it may write; open(path, O_RDONLY) for a reader, which never
  // creates one. Never through a symbolic link, never waiting.
  virtual SystemResult<int> OpenLockFile(const std::filesystem::path& path, bool forWriter) = 0;
  // fcntl(F_OFD_SETLK or, with `wait`, F_OFD_SETLKW) on byte `byte` of the
  // lock file: `kind` is F_RDLCK, F_WRLCK or F_UNLCK. Held by the open file,
  // so a process that ends, however it ends, lets go of it. A byte locked
  // elsewhere fails at once with EAGAIN unless `wait`.
  virtual SystemStatus LockByte(int fd, short kind, off_t byte, bool wait) = 0;
  // ftruncate and pwrite, pread: the lock holder's note of its process id.
  virtual SystemStatus Truncate(int fd, off_t size) = 0;
  virtual SystemResult<size_t> WriteAt(int fd, const char* bytes, size_t size, off_t offset) = 0;
  virtual SystemResult<size_t> ReadAt(int fd, char* buffer, size_t size, off_t offset) = 0;
  virtual SystemStatus CloseLockFile(int fd) = 0;
  // flock(LOCK_EX, or LOCK_EX | LOCK_NB unless `wait`) on the data folder
  // itself, opened read-only: the writer's second lock, which no removal of
  // the lock file can undo (a folder in use cannot be taken away). Gives the
  // descriptor, closed with CloseLockFile; EAGAIN when another process holds
  // it, and whatever else the system says where folders cannot be locked.
  virtual SystemResult<int> LockFolderItself(bool wait) = 0;

  // What went wrong after a save had already taken effect (its files are
  // in place; only flushing a folder or clearing away the old files
  // failed). The save counts as done; whoever runs the program tells these
  // lines once it is back on the plain terminal.
  void NoteLateFailure(std::string line) { lateFailures_.push_back(std::move(line)); }
  std::vector<std::string> TakeLateFailures() { return std::exchange(lateFailures_, {}); }

  // The open lock file through which this process holds the writer's lock
  // on the folder (storage/folder_lock.h), -1 while it holds none. Its
  // saves take their save lock on that same open file, and check before
  // each save that the folder's lock file is still that file.
  int writerLockFile() const { return writerLockFile_; }
  void SetWriterLockFile(int fd) { writerLockFile_ = fd; }

 private:
  std::filesystem::path path_;
  std::vector<std::string> lateFailures_;
  int writerLockFile_ = -1;
};

}  // namespace spokepad
