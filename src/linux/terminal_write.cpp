/*
 * Keeps its place in `bytes` by shrinking the view, so a retry after a short write, a signal or a
 * full descriptor sends just what is left.
 */
#include "linux/terminal_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace spokepad {

bool WriteToTerminal(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{fd, POLLOUT, 0};
      // Waits without a time limit; a signal here merely leads to another write attempt.
      const int ready = ::poll(&room, 1, -1);
      if (ready < 0 && errno != EINTR) return false;
      if (ready > 0 && (room.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace spokepad
