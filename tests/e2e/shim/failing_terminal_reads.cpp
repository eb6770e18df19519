// Preloaded into the program by the test of a terminal that stops answering:
// once the file that SPOKEPAD_FAIL_TERMINAL_READS names exists, every read
// from a terminal fails with EIO, as it does once the terminal's line is
// gone. Nothing of this is in the program itself.
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using Read = ssize_t (*)(int, void*, size_t);
  static const Read real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  static const char* const flag = getenv("SPOKEPAD_FAIL_TERMINAL_READS");
  if (flag != nullptr) {
    // isatty and access may set errno; a read that goes on must not see it.
    const int saved = errno;
    const bool fails = isatty(fd) && access(flag, F_OK) == 0;
    errno = saved;
    if (fails) {
      errno = EIO;
      return -1;
    }
  }
  return real(fd, buffer, count);
}
