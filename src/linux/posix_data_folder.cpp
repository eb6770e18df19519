#include "linux/posix_data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace spokepad {
namespace fs = std::filesystem;

int PosixDataFolder::OpenForReading(const fs::path& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int PosixDataFolder::StatusOfOpenFile(int fd, struct stat& status) {
  return ::fstat(fd, &status);
}

int PosixDataFolder::CreateUnique(std::string& pathTemplate) {
  return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

ssize_t PosixDataFolder::Read(int fd, char* buffer, size_t size) {
  return ::read(fd, buffer, size);
}

ssize_t PosixDataFolder::Write(int fd, const char* bytes, size_t size) {
  return ::write(fd, bytes, size);
}

int PosixDataFolder::Sync(int fd) {
  return ::fsync(fd);
}

int PosixDataFolder::Close(int fd) {
  return ::close(fd);
}

int PosixDataFolder::ChangeMode(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}

int PosixDataFolder::Rename(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str());
}

int PosixDataFolder::Link(const fs::path& existing, const fs::path& name) {
  return ::link(existing.c_str(), name.c_str());
}

int PosixDataFolder::Remove(const fs::path& path) {
  return ::unlink(path.c_str());
}

int PosixDataFolder::SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int result = ::fsync(fd);
  int err = errno;
  ::close(fd);
  // Some file systems keep no folder of their own to flush (they say so with
  // EINVAL); their renames are as durable as they get.
  if (result != 0 && err == EINVAL) result = 0;
  errno = err;
  return result;
}

int PosixDataFolder::Status(const fs::path& path, struct stat& status, bool followLinks) {
  return followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
}

int PosixDataFolder::ReadLink(const fs::path& path, std::string& target) {
  std::string buffer(256, '\0');
  for (;;) {
    ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return -1;
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      target = std::move(buffer);
      return 0;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::string> PosixDataFolder::List(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}

int PosixDataFolder::OpenLockFile(const fs::path& path, bool create) {
  constexpr int kAlways = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | kAlways | (create ? O_CREAT : 0), 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    do fd = ::open(path.c_str(), O_RDONLY | kAlways);
    while (fd < 0 && errno == EINTR);
  }
  return fd;
}

int PosixDataFolder::LockByte(int fd, short kind, off_t byte, bool wait) {
  struct flock range {};
  range.l_type = kind;
  range.l_whence = SEEK_SET;
  range.l_start = byte;
  range.l_len = 1;
  int result;
  do result = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range);
  while (result < 0 && errno == EINTR);
  // Some systems say EACCES where Linux says EAGAIN.
  if (result < 0 && errno == EACCES) errno = EAGAIN;
  return result;
}

int PosixDataFolder::Truncate(int fd, off_t size) {
  return ::ftruncate(fd, size);
}

ssize_t PosixDataFolder::WriteAt(int fd, const char* bytes, size_t size, off_t offset) {
  return ::pwrite(fd, bytes, size, offset);
}

ssize_t PosixDataFolder::ReadAt(int fd, char* buffer, size_t size, off_t offset) {
  return ::pread(fd, buffer, size, offset);
}

int PosixDataFolder::CloseLockFile(int fd) {
  return ::close(fd);
}

}  // namespace spokepad
