// Adding, editing and deleting a ride in a real terminal, checked in the
// bytes of RIDEDATA.SP.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"
#include "rides/ride_record.h"

namespace spokepad::e2e {
namespace {

std::string ReadData(const VtermTerminal& terminal, const char* name) {
  std::ifstream in(terminal.DataDir() / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string RecordBytes(const RideRecord& ride) {
  auto bytes = ride.ToBytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Moves the highlight down `steps` entries and chooses.
void Choose(VtermTerminal& terminal, int steps) {
  for (int i = 0; i < steps; ++i) terminal.SendKeys(xterm::kDown);
  terminal.SendKeys(xterm::kEnter);
}

TEST(RidesInATerminal, AddEditAndDeleteARide) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);

  // Add: 12.34 miles in 0:30.
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText(" ADD NEW RIDE ")) << terminal.ScreenText();
  ASSERT_TRUE(terminal.WaitForTextOnRow(10, "NEW BIKE")) << terminal.ScreenText();
  Choose(terminal, 3);
  ASSERT_TRUE(terminal.WaitForText("Enter the miles ridden")) << terminal.ScreenText();
  terminal.Type("12.34");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForTextOnRow(13, "12.30")) << terminal.ScreenText();
  Choose(terminal, 5);
  ASSERT_TRUE(terminal.WaitForText("How many minutes ridden")) << terminal.ScreenText();
  terminal.Type("30");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Average Speed for this ride =  24.60"))
      << terminal.ScreenText();
  Choose(terminal, 9);
  ASSERT_TRUE(terminal.WaitForText("Add Ride Data")) << terminal.ScreenText();
  terminal.WaitForQuiet();

  RideRecord ride;
  ride.month = static_cast<int16_t>(today.tm_mon + 1);
  ride.day = static_cast<int16_t>(today.tm_mday);
  ride.bike = ride.start = ride.destination = ride.route = 1;
  ride.minutes = 30;
  ride.miles.bytes = {0x84, 0xCD, 0xCC, 0xCC, 0xCC, 0x44};
  EXPECT_EQ(ReadData(terminal, "RIDEDATA.SP"), RecordBytes(ride));
  EXPECT_EQ(ReadData(terminal, "BICYCLES.SP"), "");

  // Edit: the hours become 2.
  Choose(terminal, 1);
  ASSERT_TRUE(terminal.WaitForText("Which MONTH would you like to VIEW?")) << terminal.ScreenText();
  terminal.WaitForQuiet();
  Choose(terminal, today.tm_mon);
  std::string line = std::to_string(ride.month) + "/" + std::to_string(ride.day) + " for  12.3";
  ASSERT_TRUE(terminal.WaitForText(line)) << terminal.ScreenText();
  EXPECT_TRUE(terminal.WaitForText("Which RIDE would you like to EDIT?"));
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText(" Edit Existing Ride ")) << terminal.ScreenText();
  Choose(terminal, 4);
  ASSERT_TRUE(terminal.WaitForText("How many hours ridden")) << terminal.ScreenText();
  terminal.Type("2");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Average Speed for this ride =   4.92"))
      << terminal.ScreenText();
  Choose(terminal, 9);
  ASSERT_TRUE(terminal.WaitForText("Add Ride Data")) << terminal.ScreenText();
  terminal.WaitForQuiet();
  ride.hours = 2;
  EXPECT_EQ(ReadData(terminal, "RIDEDATA.SP"), RecordBytes(ride));

  // Delete it: the file is left empty.
  Choose(terminal, 2);
  ASSERT_TRUE(terminal.WaitForText("Which MONTH would you like to VIEW?")) << terminal.ScreenText();
  terminal.WaitForQuiet();
  Choose(terminal, today.tm_mon);
  ASSERT_TRUE(terminal.WaitForText(line)) << terminal.ScreenText();
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Add Ride Data")) << terminal.ScreenText();
  terminal.WaitForQuiet();
  EXPECT_EQ(ReadData(terminal, "RIDEDATA.SP"), "");
}

}  // namespace
}  // namespace spokepad::e2e
