#include "linux/straight_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace spokepad {

namespace {

SystemStatus WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastSystemError();
    // A write that takes nothing is a full device that says so without errno.
    if (n == 0) return SystemError{ENOSPC};
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

}  // namespace

SystemStatus WriteStraightThrough(const std::filesystem::path& path, std::string_view bytes) {
  return WriteStraightThrough(path, [bytes](const PieceWriter& write) { write(bytes); });
}

SystemStatus WriteStraightThrough(const std::filesystem::path& path, const OutputMaker& make) {
  int fd;
  do fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return LastSystemError();
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const SystemError failed = LastSystemError();
    (void)::close(fd);
    return failed;
  }
  // Swapped for a file between the look and the open: not written in place.
  if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
    (void)::close(fd);
    return SystemError{EEXIST};
  }
  SystemStatus written;
  try {
    make([&](std::string_view piece) {
      if (written) written = WriteAll(fd, piece);
    });
  } catch (...) {
    (void)::close(fd);
    throw;
  }
  // A pipe or a device may tell a failed write only when it is closed.
  const int closed = ::close(fd);
  if (written && closed != 0 && errno != EINTR) return LastSystemError();
  return written;
}

}  // namespace spokepad
