/*
 * Turns POSIX calls into results that carry either a value or the errno of the failure, so that
 * callers test what they are given and not errno. The small helpers at the top do this for calls
 * that give a status, a descriptor or a byte count. Descriptors are plain ints, and whoever
 * receives one must close it. The byte calls make a single attempt: they may move fewer bytes than
 * asked, and an interruption comes back as EINTR. An empty folder path stands for the current
 * folder.
 */
#include "linux/posix_data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace spokepad {
namespace fs = std::filesystem;

namespace {

// What a call that gives 0 or -1 gave.
SystemStatus StatusOf(int result) {
  // Asked straight after the call, before anything else can change errno.
  if (result != 0) return LastSystemError();
  return {};
}

// What a call that gives a descriptor or -1 gave.
SystemResult<int> DescriptorOf(int fd) {
  if (fd < 0) return LastSystemError();
  return fd;
}

// What a call that gives a byte count or -1 gave.
SystemResult<size_t> CountOf(ssize_t count) {
  if (count < 0) return LastSystemError();
  return static_cast<size_t>(count);
}

}  // namespace

SystemResult<int> PosixDataFolder::OpenForReading(const fs::path& path) {
  int fd;
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return DescriptorOf(fd);
}

SystemResult<struct stat> PosixDataFolder::StatusOfOpenFile(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return LastSystemError();
  return status;
}

SystemResult<UniqueFile> PosixDataFolder::CreateUnique(const std::string& pathTemplate) {
  // mkostemp writes the chosen name over the template's closing XXXXXX, so it is given a copy,
  // which then holds the path of the new file.
  std::string name = pathTemplate;
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return LastSystemError();
  return UniqueFile{fd, fs::path(name)};
}

SystemResult<size_t> PosixDataFolder::Read(int fd, char* buffer, size_t size) {
  return CountOf(::read(fd, buffer, size));
}

SystemResult<size_t> PosixDataFolder::Write(int fd, const char* bytes, size_t size) {
  return CountOf(::write(fd, bytes, size));
}

SystemResult<size_t> PosixDataFolder::CopyRange(int from, off_t& offset, int to, size_t size) {
  // Advances offset by the bytes copied and leaves the position of `from` alone; `to` is written
  // at its own position, which moves.
  return CountOf(::copy_file_range(from, &offset, to, nullptr, size, 0));
}

SystemStatus PosixDataFolder::Sync(int fd) {
  return StatusOf(::fsync(fd));
}

void PosixDataFolder::StartWriteBack(int fd, off_t offset, off_t length) {
  // A failure (a file system without it) only leaves everything to Sync.
  (void)::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
}

SystemStatus PosixDataFolder::Close(int fd) {
  return StatusOf(::close(fd));
}

SystemStatus PosixDataFolder::ChangeMode(int fd, mode_t mode) {
  return StatusOf(::fchmod(fd, mode));
}

SystemStatus PosixDataFolder::Rename(const fs::path& from, const fs::path& to) {
  return StatusOf(::rename(from.c_str(), to.c_str()));
}

SystemStatus PosixDataFolder::Link(const fs::path& existing, const fs::path& name) {
  return StatusOf(::link(existing.c_str(), name.c_str()));
}

SystemStatus PosixDataFolder::Remove(const fs::path& path) {
  return StatusOf(::unlink(path.c_str()));
}

SystemStatus PosixDataFolder::SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastSystemError();
  int result = ::fsync(fd);
  // Kept before close can change errno; it counts only when fsync failed.
  SystemError failure = LastSystemError();
  ::close(fd);
  // Some file systems keep no folder of their own to flush (they say so with
  // EINVAL); their renames are as durable as they get.
  if (result != 0 && failure.number != EINVAL) return failure;
  return {};
}

SystemResult<struct stat> PosixDataFolder::Status(const fs::path& path, bool followLinks) {
  struct stat status {};
  int result = followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
  if (result != 0) return LastSystemError();
  return status;
}

SystemResult<std::string> PosixDataFolder::ReadLink(const fs::path& path) {
  std::string buffer(256, '\0');
  for (;;) {
    ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return LastSystemError();
    // readlink cuts a long target without saying so, and a full buffer may hold a cut one: 255
    // bytes are returned at once, 256 fill the buffer and are read again with 512.
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

SystemResult<fs::path> PosixDataFolder::RealPath(const fs::path& path) {
  // Given a null buffer, realpath allocates the result, which has to be freed once it is copied.
  char* resolved = ::realpath(path.empty() ? "." : path.c_str(), nullptr);
  if (resolved == nullptr) return LastSystemError();
  fs::path real(resolved);
  ::free(resolved);
  return real;
}

// Creating, renaming or removing an entry needs both write and search permission on the folder.
// AT_EACCESS asks for the effective user and group, by which those calls are judged too.
SystemStatus PosixDataFolder::MayChangeEntries(const fs::path& folder) {
  return StatusOf(
      ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS));
}

SystemResult<std::vector<std::string>> PosixDataFolder::List(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return LastSystemError();
  for (;;) {
    // readdir leaves errno alone at the end of the folder, so an older value would pass for a
    // failure.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  // readdir gives null at the end and on a failure alike; only errno tells.
  const int err = errno;
  ::closedir(dir);
  if (err != 0) return SystemError{err};
  return names;
}

SystemResult<int> PosixDataFolder::OpenLockFile(const fs::path& path, bool forWriter) {
  constexpr int kAlways = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // Only a writer creates the file. A reader gets ENOENT when it is missing, and its read-only
  // descriptor can take a shared lock but not an exclusive one.
  const int how = forWriter ? (O_RDWR | O_CREAT) : O_RDONLY;
  int fd;
  do fd = ::open(path.c_str(), how | kAlways, 0666);
  while (fd < 0 && errno == EINTR);
  return DescriptorOf(fd);
}

SystemStatus PosixDataFolder::LockByte(int fd, short kind, off_t byte, bool wait) {
  // Zeroed because these locks demand an l_pid of 0. They belong to the open file and not to the
  // process, so closing another descriptor of the same file does not drop them.
  struct flock range {};
  range.l_type = kind;
  range.l_whence = SEEK_SET;
  range.l_start = byte;
  range.l_len = 1;
  int result;
  do result = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range);
  while (result < 0 && errno == EINTR);
  if (result == 0) return {};
  // Some systems say EACCES where Linux says EAGAIN.
  if (errno == EACCES) return SystemError{EAGAIN};
  return LastSystemError();
}

SystemStatus PosixDataFolder::Truncate(int fd, off_t size) {
  return StatusOf(::ftruncate(fd, size));
}

SystemResult<size_t> PosixDataFolder::WriteAt(int fd, const char* bytes, size_t size,
                                              off_t offset) {
  return CountOf(::pwrite(fd, bytes, size, offset));
}

SystemResult<size_t> PosixDataFolder::ReadAt(int fd, char* buffer, size_t size, off_t offset) {
  return CountOf(::pread(fd, buffer, size, offset));
}

SystemResult<int> PosixDataFolder::LockFolderItself(bool wait) {
  // The conditional gives a temporary path, which the reference keeps alive until the method ends.
  const fs::path& dir = path().empty() ? fs::path(".") : path();
  int fd;
  do fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return LastSystemError();
  int result;
  do result = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
  while (result < 0 && errno == EINTR);
  // The lock lasts as long as this open folder, so the descriptor is handed over still open and
  // closing it lets go.
  if (result == 0) return fd;
  const int err = errno == EWOULDBLOCK ? EAGAIN : errno;
  ::close(fd);
  return SystemError{err};
}

SystemStatus PosixDataFolder::CloseLockFile(int fd) {
  return StatusOf(::close(fd));
}

}  // namespace spokepad
