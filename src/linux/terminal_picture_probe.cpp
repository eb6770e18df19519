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

namespace spokepad {

namespace {

constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kCellSizeQuery = "\x1b[16t";
constexpr std::string_view kSixelGeometryQuery = "\x1b[?2;1;0S";
constexpr std::string_view kAttributesQuery = "\x1b[c";
constexpr int kSixelAttribute = 4;

// The numbers of a parameter list "1;2;3"; an empty parameter counts as 0.
std::vector<int> NumbersIn(std::string_view text) {
  std::vector<int> numbers;
  int value = 0;
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(value);
      value = 0;
    } else if (value < 1'000'000) {
      value = value * 10 + (c - '0');
    }
  }
  numbers.push_back(value);
  return numbers;
}

// The parameters of each CSI answer that ends in `final` and starts with `lead`.
std::vector<std::vector<int>> CsiAnswers(std::string_view bytes, std::string_view lead,
                                         char final) {
  std::vector<std::vector<int>> answers;
  size_t pos = 0;
  while ((pos = bytes.find(lead, pos)) != std::string_view::npos) {
    size_t start = pos + lead.size();
    size_t end = start;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
      ++end;
    }
    if (end < bytes.size() && bytes[end] == final) {
      answers.push_back(NumbersIn(bytes.substr(start, end - start)));
    }
    pos = start;
  }
  return answers;
}

bool UnderMultiplexer() {
  const char* term = std::getenv("TERM");
  std::string_view t = term != nullptr ? term : "";
  return std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr ||
         t.starts_with("screen") || t.starts_with("tmux");
}

bool Utf8Charset() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool AttributesAnswered(std::string_view bytes) {
  return !CsiAnswers(bytes, "\x1b[?", 'c').empty();
}

}  // namespace

std::string ProbeQuestions(bool askKitty) {
  std::string questions;
  if (askKitty) questions += kKittyQuery;
  questions += kCellSizeQuery;
  questions += kSixelGeometryQuery;
  questions += kAttributesQuery;
  return questions;
}

ProbeAnswers ParseProbeAnswers(std::string_view bytes) {
  ProbeAnswers answers;
  answers.kittyOk = bytes.find("\x1b_Gi=31;OK") != std::string_view::npos;
  for (const std::vector<int>& p : CsiAnswers(bytes, "\x1b[?", 'c')) {
    answers.attributesSeen = true;
    // The first number is the terminal's class; the features follow.
    for (size_t i = 1; i < p.size(); ++i) {
      if (p[i] == kSixelAttribute) answers.sixel = true;
    }
  }
  for (const std::vector<int>& p : CsiAnswers(bytes, "\x1b[", 't')) {
    if (p.size() == 3 && p[0] == 6 && p[1] > 0 && p[2] > 0) {
      answers.cellHeight = p[1];
      answers.cellWidth = p[2];
    }
  }
  for (const std::vector<int>& p : CsiAnswers(bytes, "\x1b[?", 'S')) {
    if (p.size() == 4 && p[0] == 2 && p[1] == 0 && p[2] > 0 && p[3] > 0) {
      answers.sixelMaxWidth = p[2];
      answers.sixelMaxHeight = p[3];
    }
  }
  return answers;
}

TerminalPictureSupport DecidePictureSupport(const ProbeAnswers& answers, bool utf8, int windowWidth,
                                            int windowHeight) {
  TerminalPictureSupport support;
  support.cellWidth = answers.cellWidth;
  support.cellHeight = answers.cellHeight;
  support.sixelMaxWidth = answers.sixelMaxWidth;
  support.sixelMaxHeight = answers.sixelMaxHeight;
  // xterm answers with the smaller of its limit and its window. An answer
  // as large as the window tells nothing about the limit, which then stays
  // the usual one, so that a picture still grows when the window does.
  constexpr int kSlack = 32;  // the window's border and a part-cell
  if (windowWidth > 0 && support.sixelMaxWidth + kSlack >= windowWidth) {
    support.sixelMaxWidth = std::max(support.sixelMaxWidth, kUsualSixelLimit);
  }
  if (windowHeight > 0 && support.sixelMaxHeight + kSlack >= windowHeight) {
    support.sixelMaxHeight = std::max(support.sixelMaxHeight, kUsualSixelLimit);
  }
  if (answers.kittyOk) {
    support.form = PictureForm::Kitty;
  } else if (answers.sixel) {
    support.form = PictureForm::Sixel;
  } else {
    support.form = utf8 ? PictureForm::Symbols : PictureForm::None;
  }
  return support;
}

TerminalPictureSupport ProbeTerminalPictures(int inFd, int outFd, int waitMs) {
  const bool utf8 = Utf8Charset();
  ProbeAnswers none;
  if (!isatty(inFd) || !isatty(outFd)) return DecidePictureSupport(none, utf8);

  termios saved{};
  if (tcgetattr(inFd, &saved) != 0) return DecidePictureSupport(none, utf8);
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(inFd, TCSANOW, &raw) != 0) return DecidePictureSupport(none, utf8);

  std::string answers;
  if (WriteAll(outFd, ProbeQuestions(!UnderMultiplexer()))) {
    using SteadyClock = std::chrono::steady_clock;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(waitMs);
    while (!AttributesAnswered(answers)) {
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
  }
  tcsetattr(inFd, TCSANOW, &saved);
  winsize window{};
  if (ioctl(outFd, TIOCGWINSZ, &window) != 0) window = winsize{};
  return DecidePictureSupport(ParseProbeAnswers(answers), utf8, window.ws_xpixel, window.ws_ypixel);
}

}  // namespace spokepad
