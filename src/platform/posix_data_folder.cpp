/*
 * Hands the folder operations to POSIX calls, nearly all of them one call each. A failure comes
 * back as -1 with errno holding the reason, except in List, which gives only names. The
 * descriptors handed out are close-on-exec, so a program started with exec does not inherit them.
 */
#include "platform/posix_data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace spokepad {
namespace fs = std::filesystem;

int PosixDataFolder::OpenForReading(const fs::path& path) {
  int fd;
  // A signal can interrupt open before it finishes, so EINTR means try again; any other failure
  // ends the loop.
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int PosixDataFolder::CreateUnique(std::string& pathTemplate) {
  // mkostemp writes the chosen name over the template's final XXXXXX, so on success pathTemplate
  // names the created file.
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
  // close may change errno, so the reason fsync gave is kept here and put back below.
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
    // readlink cuts a long target without an error, so only a count below the buffer size proves
    // it whole: a 256-byte target fills the first buffer and is read again with 512.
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
  // A folder that cannot be opened gives the same list as an empty one.
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}

}  // namespace spokepad
