// A file-size limit (ulimit -f) during a save: the write fails as any failed
// write does, never ends the program by SIGXFSZ.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/support/program_steps.h"
#include "e2e/support/tmux_session.h"
#include "rides/ride_record.h"

namespace spokepad::e2e {
namespace {

// Bytes are read in binary mode so that the comparison with the original records is exact. A file
// that cannot be opened gives an empty string, which can never equal the ride data here.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(FileSizeLimit, ASaveOverItIsRuntimeError101WithTheOldFileWholeAndNoTemporaryFile) {
  // More rides than the limit's single kilobyte holds: rewriting the file
  // after adding one must fail.
  std::string rides;
  // The day runs 1 to 28 and starts over (i = 27 gives 28, i = 28 gives 1), so it is valid in any
  // month.
  for (int i = 0; i < 60; ++i) {
    RideRecord ride;
    ride.month = 5;
    ride.day = static_cast<int16_t>(1 + i % 28);
    ride.bike = ride.start = ride.destination = ride.route = 1;
    ride.minutes = 30;
    ride.miles.bytes = {0x84, 0xCD, 0xCC, 0xCC, 0xCC, 0x44};
    auto bytes = ride.ToBytes();
    rides.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Shells count `ulimit -f` in blocks of 512 or 1024 bytes; data over 1024 bytes is past a limit
  // of one block either way.
  ASSERT_GT(rides.size(), 1024u);
  TmuxSession::Options options;
  options.environment = {"LC_ALL=C.UTF-8"};
  options.files = {{"RIDEDATA.SP", rides}};
  options.before = "ulimit -f 1";
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.WaitForText(kTitlePrompt)) << tmux.Screen();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("Add Ride Data")) << tmux.Screen();

  // Add Ride Data: miles, minutes, then save.
  tmux.SendBytes("\r");
  ASSERT_TRUE(tmux.WaitForText(" ADD NEW RIDE ")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForText("NEW BIKE")) << tmux.Screen();
  // Steps count from the entry highlighted at the time, so each call relies on the screen awaited
  // before it.
  auto choose = [&](int steps) {
    for (int i = 0; i < steps; ++i) tmux.SendBytes("\x1b[B");
    tmux.SendBytes("\r");
  };
  choose(3);
  ASSERT_TRUE(tmux.WaitForText("Enter the miles ridden")) << tmux.Screen();
  tmux.SendBytes("12.34\r");
  // The typed 12.34 comes back as 12.30, so the echo of the keys cannot satisfy this wait.
  ASSERT_TRUE(tmux.WaitForText("12.30")) << tmux.Screen();
  choose(5);
  ASSERT_TRUE(tmux.WaitForText("How many minutes ridden")) << tmux.Screen();
  tmux.SendBytes("30\r");
  ASSERT_TRUE(tmux.WaitForText("Average Speed for this ride")) << tmux.Screen();
  choose(9);

  EXPECT_EQ(tmux.WaitForEnd(), "EXIT 101") << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Runtime error 101"), std::string::npos) << tmux.Screen();
  EXPECT_EQ(tmux.TerminalProblems(), "");
  EXPECT_EQ(ReadFile(tmux.DataDir() / "RIDEDATA.SP"), rides);
  for (const auto& entry : std::filesystem::directory_iterator(tmux.DataDir())) {
    const std::string name = entry.path().filename().string();
    // A name of three characters or fewer is taken whole, since size() - 3 would wrap below zero;
    // "RIDEDATA.SP" gives ".SP".
    std::string ending = name.size() > 3 ? name.substr(name.size() - 3) : name;
    EXPECT_TRUE(ending == ".SP" || ending == ".sp" || name == "SPOKEPAD.LCK" || name == "tty.txt")
        << "left behind: " << name;
  }
}

}  // namespace
}  // namespace spokepad::e2e
