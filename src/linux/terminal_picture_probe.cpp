#include "linux/terminal_picture_probe.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "linux/terminal_write.h"

namespace spokepad {

namespace {

bool UnderMultiplexer() {
  const char* term = std::getenv("TERM");
  std::string_view t = term != nullptr ? term : "";
  return std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr ||
         t.starts_with("screen") || t.starts_with("tmux");
}

// Reads the current locale, so setlocale must have run before; a program starts in the "C" locale.
bool Utf8Charset() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// What the terminal answers within waitMs: reads until the answers are
// complete, the time is up or the terminal has nothing more to say.
std::string ReadProbeAnswers(int inFd, int waitMs) {
  std::string answers;
  using SteadyClock = std::chrono::steady_clock;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(waitMs);
  while (!ProbeAnswersComplete(answers)) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) break;
    pollfd p{inFd, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[512];
    ssize_t n = ::read(inFd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    answers.append(buffer, static_cast<size_t>(n));
  }
  return answers;
}

// The terminal's mode for the questions: answers come byte by byte, unechoed.
bool TakeAnswersRaw(int inFd, const termios& saved) {
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return tcsetattr(inFd, TCSANOW, &raw) == 0;
}

}  // namespace

TerminalPictureSupport ProbeTerminalPictures(int inFd, int outFd, int waitMs) {
  const bool utf8 = Utf8Charset();
  ProbeAnswers none;
  if (!isatty(inFd) || !isatty(outFd)) return DecidePictureSupport(none, utf8);

  termios saved{};
  if (tcgetattr(inFd, &saved) != 0) return DecidePictureSupport(none, utf8);
  if (!TakeAnswersRaw(inFd, saved)) return DecidePictureSupport(none, utf8);

  std::string answers;
  if (WriteToTerminal(outFd, ProbeQuestions(!UnderMultiplexer()))) {
    answers = ReadProbeAnswers(inFd, waitMs);
  }
  // A mode that cannot be put back now is put back by the terminal guard,
  // which holds the one from before the program touched the terminal, on
  // the way out; curses sets its own mode meanwhile.
  while (tcsetattr(inFd, TCSANOW, &saved) != 0 && errno == EINTR) {
  }
  winsize window{};
  if (ioctl(outFd, TIOCGWINSZ, &window) != 0) window = winsize{};
  return DecidePictureSupport(ParseProbeAnswers(answers), utf8, window.ws_xpixel, window.ws_ypixel);
}

}  // namespace spokepad
