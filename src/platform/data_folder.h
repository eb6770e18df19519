// The data folder as a device: the folder's path and every call the program
// makes on the files in it, one method per system call. The real folder
// passes each call to the system; a test folder can make any one of them
// fail, so that every step of a save can be seen failing.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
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

  // open(path, O_RDONLY): a descriptor for reading.
  virtual int OpenForReading(const std::filesystem::path& path) = 0;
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

 private:
  std::filesystem::path path_;
};

}  // namespace spokepad
