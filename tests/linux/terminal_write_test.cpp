// Writing to a terminal whose output is non-blocking, on a real
// pseudo-terminal: everything arrives, and a full terminal is waited for, not
// hammered.
#include "linux/terminal_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace spokepad {
namespace {

// A pseudo-terminal in raw mode (bytes pass unchanged) whose program side is
// non-blocking, as another program sharing the terminal may have left it.
class NonBlockingPty {
 public:
  NonBlockingPty() {
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&master_, &slave_, nullptr, &raw, nullptr) != 0)
      throw std::runtime_error("openpty");
    fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) | O_NONBLOCK);
  }
  ~NonBlockingPty() {
    CloseMaster();
    close(slave_);
  }
  int program() const { return slave_; }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  // Everything the program sent, once `size` bytes came or `limitMs` passed.
  std::string Read(size_t size, int limitMs) const {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (got.size() < size && std::chrono::steady_clock::now() < deadline) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string Picture(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('!' + i % 90);
  return bytes;
}

TEST(TerminalWrite, AFullTerminalIsWaitedForAndGetsEveryByte) {
  NonBlockingPty pty;
  // Far more than the terminal holds, so the writer must wait while the
  // terminal is busy (no one reads for a while).
  const std::string bytes = Picture(512 * 1024);
  constexpr int kBusyMs = 300;
  std::string received;
  std::thread terminal([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kBusyMs));
    received = pty.Read(bytes.size(), 20000);
  });
  const double cpuBefore = ThreadCpuMs();
  const bool written = WriteToTerminal(pty.program(), bytes);
  const double cpuUsed = ThreadCpuMs() - cpuBefore;
  terminal.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(received == bytes) << "the bytes arrive unchanged and in order";
  // Trying again at once would keep a core busy for the whole wait.
  EXPECT_LT(cpuUsed, kBusyMs / 3.0) << "the writer spun while the terminal was busy";
}

TEST(TerminalWrite, ATerminalThatIsGoneIsToldNotWaitedFor) {
  NonBlockingPty pty;
  pty.CloseMaster();
  EXPECT_FALSE(WriteToTerminal(pty.program(), Picture(100)));
}

TEST(TerminalWrite, NothingToSendIsDoneAtOnce) {
  NonBlockingPty pty;
  EXPECT_TRUE(WriteToTerminal(pty.program(), ""));
}

}  // namespace
}  // namespace spokepad
