// The data folder as a device: the folder's path and every call the program
// makes on the files in it, one method per system call. The real folder
// passes each call to the system; a test folder can make any one of them
// fail, so that every step of a save can be seen failing.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace spokepad {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}
  virtual ~DataFolder() = default;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // The "current directory" of the data files.
  const std::filesystem::path& path() const { return path_; }

  // Each call returns what its system call returns: -1 (or a negative
  // count) with errno set when it fails.

  // open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY): a descriptor for reading
  // that never waits, whatever the name turns out to be (a FIFO, a device).
  virtual int OpenForReading(const std::filesystem::path& path) = 0;
  // fstat: what an open descriptor is (a regular file, its size).
  virtual int StatusOfOpenFile(int fd, struct stat& status) = 0;
  // mkostemp: a new file named by `pathTemplate` with its last six X's
  // replaced (the name it got is written back), open for writing, mode 0600.
  virtual int CreateUnique(std::string& pathTemplate) = 0;
  virtual ssize_t Read(int fd, char* buffer, size_t size) = 0;
  virtual ssize_t Write(int fd, const char* bytes, size_t size) = 0;
  // fsync: the file's bytes on disk.
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  // fchmod: the permission bits of an open file.
  virtual int ChangeMode(int fd, mode_t mode) = 0;
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // link: a second name for an existing file.
  virtual int Link(const std::filesystem::path& existing, const std::filesystem::path& name) = 0;
  // unlink.
  virtual int Remove(const std::filesystem::path& path) = 0;
  // fsync on the folder itself: its entries (a rename, a new or removed
  // name) on disk.
  virtual int SyncFolder(const std::filesystem::path& folder) = 0;
  // stat, or lstat when `followLinks` is false.
  virtual int Status(const std::filesystem::path& path, struct stat& status, bool followLinks) = 0;
  // readlink: what a symbolic link points at.
  virtual int ReadLink(const std::filesystem::path& path, std::string& target) = 0;
  // The names in a folder (no "." or ".."); empty when it cannot be read.
  virtual std::vector<std::string> List(const std::filesystem::path& folder) = 0;

  // The folder's lock file, kept apart from the calls of a save.
  // open(path, O_RDWR | O_CREAT, 0666) when `create`, else open(path, O_RDWR),
  // falling back to O_RDONLY where the file may not be written; never
  // through a symbolic link, never waiting.
  virtual int OpenLockFile(const std::filesystem::path& path, bool create) = 0;
  // fcntl(F_OFD_SETLK or, with `wait`, F_OFD_SETLKW) on byte `byte` of the
  // lock file: `kind` is F_RDLCK, F_WRLCK or F_UNLCK. Held by the open file,
  // so a process that ends, however it ends, lets go of it. A byte locked
  // elsewhere fails at once with EAGAIN unless `wait`.
  virtual int LockByte(int fd, short kind, off_t byte, bool wait) = 0;
  // ftruncate and pwrite, pread: the lock holder's note of its process id.
  virtual int Truncate(int fd, off_t size) = 0;
  virtual ssize_t WriteAt(int fd, const char* bytes, size_t size, off_t offset) = 0;
  virtual ssize_t ReadAt(int fd, char* buffer, size_t size, off_t offset) = 0;
  virtual int CloseLockFile(int fd) = 0;

  // What went wrong after a save had already taken effect (its files are
  // in place; only flushing a folder or clearing away the old files
  // failed). The save counts as done; whoever runs the program tells these
  // lines once it is back on the plain terminal.
  void NoteLateFailure(std::string line) { lateFailures_.push_back(std::move(line)); }
  std::vector<std::string> TakeLateFailures() { return std::exchange(lateFailures_, {}); }

 private:
  std::filesystem::path path_;
  std::vector<std::string> lateFailures_;
};

}  // namespace spokepad
