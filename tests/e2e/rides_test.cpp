// Adding, editing and deleting a ride in a real terminal, checked in the
// bytes of RIDEDATA.SP.
#include <gtest/gtest.h>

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

// The month list of the edit and delete choices, down to its bottom line.
bool MonthListShown(const VtermTerminal& terminal) {
  return terminal.RowText(4).find("Which MONTH would you like to VIEW?") != std::string::npos &&
         terminal.RowText(20, 37, 39) == "Dec" && terminal.CellAt(36, 21).ch == U'└';
}

TEST(RidesInATerminal, AddEditAndDeleteARide) {
  // A new ride is dated today: the program's clock is set, so the test does
  // not depend on when it runs (nor fail at midnight).
  VtermTerminal::Options options;
  options.today = "2024-03-15";
  VtermTerminal terminal(options);
  ASSERT_EQ(ReachMainMenu(terminal), "");
  constexpr int kMonth = 3, kDay = 15;

  // Add: 12.34 miles in 0:30.
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText(" ADD NEW RIDE "));
  ASSERT_TRUE(terminal.WaitForTextOnRow(10, "NEW BIKE"));
  Choose(terminal, 3);
  ASSERT_TRUE(terminal.WaitForText("Enter the miles ridden"));
  terminal.Type("12.34");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForTextOnRow(13, "12.30"));
  Choose(terminal, 5);
  ASSERT_TRUE(terminal.WaitForText("How many minutes ridden"));
  terminal.Type("30");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Average Speed for this ride =  24.60"));
  Choose(terminal, 9);
  ASSERT_TRUE(
      terminal.WaitFor("the main menu after saving", [&] { return MainMenuShown(terminal); }));

  RideRecord ride;
  ride.month = kMonth;
  ride.day = kDay;
  ride.bike = ride.start = ride.destination = ride.route = 1;
  ride.minutes = 30;
  ride.miles.bytes = {0x84, 0xCD, 0xCC, 0xCC, 0xCC, 0x44};
  EXPECT_EQ(ReadData(terminal, "RIDEDATA.SP"), RecordBytes(ride));
  EXPECT_EQ(ReadData(terminal, "BICYCLES.SP"), "");

  // Edit: the hours become 2.
  Choose(terminal, 1);
  ASSERT_TRUE(terminal.WaitFor("the month list to edit", [&] { return MonthListShown(terminal); }));
  Choose(terminal, kMonth - 1);
  std::string line = std::to_string(ride.month) + "/" + std::to_string(ride.day) + " for  12.3";
  ASSERT_TRUE(terminal.WaitForText(line));
  EXPECT_TRUE(terminal.WaitForText("Which RIDE would you like to EDIT?"));
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText(" Edit Existing Ride "));
  Choose(terminal, 4);
  ASSERT_TRUE(terminal.WaitForText("How many hours ridden"));
  terminal.Type("2");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Average Speed for this ride =   4.92"));
  Choose(terminal, 9);
  ASSERT_TRUE(terminal.WaitFor("the main menu after saving the change",
                               [&] { return MainMenuShown(terminal); }));
  ride.hours = 2;
  EXPECT_EQ(ReadData(terminal, "RIDEDATA.SP"), RecordBytes(ride));

  // Delete it: the file is left empty.
  Choose(terminal, 2);
  ASSERT_TRUE(
      terminal.WaitFor("the month list to delete from", [&] { return MonthListShown(terminal); }));
  Choose(terminal, kMonth - 1);
  ASSERT_TRUE(terminal.WaitForText(line));
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(
      terminal.WaitFor("the main menu after deleting", [&] { return MainMenuShown(terminal); }));
  EXPECT_EQ(ReadData(terminal, "RIDEDATA.SP"), "");
}

// With SPOKEPAD_UNITS=km and SPOKEPAD_DATES=dm the program reads and shows
// kilometres and the day first: 16.1 km typed is stored as the miles that
// show back as 16.1, and the ride chooser lists it day first.
TEST(RidesInATerminal, ARideInKilometresWithTheDayFirst) {
  VtermTerminal::Options options;
  options.today = "2024-03-15";
  options.environment = {"SPOKEPAD_UNITS=km", "SPOKEPAD_DATES=dm"};
  VtermTerminal terminal(options);
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForTextOnRow(13, "kIlomtr"));
  Choose(terminal, 3);
  ASSERT_TRUE(terminal.WaitForText("Enter the km ridden"));
  terminal.Type("16.1");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForTextOnRow(13, "16.10"));
  Choose(terminal, 5);
  ASSERT_TRUE(terminal.WaitForText("How many minutes ridden"));
  terminal.Type("30");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Average Speed for this ride =  32.20"));
  Choose(terminal, 9);
  ASSERT_TRUE(
      terminal.WaitFor("the main menu after saving", [&] { return MainMenuShown(terminal); }));
  const std::string file = ReadData(terminal, "RIDEDATA.SP");
  ASSERT_EQ(file.size(), 22u);
  // 16.1 km is 10.004077 miles; the ride file holds the Real48 nearest.
  const RideRecord ride = RideRecord::FromBytes(reinterpret_cast<const uint8_t*>(file.data()));
  EXPECT_NEAR(static_cast<double>(ride.miles.ToLongDouble()), 16.1 / 1.609344, 1e-9);

  Choose(terminal, 1);
  ASSERT_TRUE(terminal.WaitFor("the month list to edit", [&] { return MonthListShown(terminal); }));
  Choose(terminal, 2);
  ASSERT_TRUE(terminal.WaitForText("15/3 for  16.1 km."));
}

// An emoji typed into a new name rings the bell and is not taken; the rest
// of the name is stored as typed.
TEST(RidesInATerminal, ACharacterThePcSetLacksIsRefusedAsItIsTyped) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForTextOnRow(10, "NEW BIKE"));
  Choose(terminal, 0);  // Bike
  ASSERT_TRUE(terminal.WaitForText("Choose BIKE ridden"));
  terminal.SendKeys(xterm::kEnter);  // NEW BIKE
  ASSERT_TRUE(terminal.WaitForText("New Selection"));
  terminal.Type("Tr");
  ASSERT_TRUE(terminal.WaitForText("New Selection Tr"));
  EXPECT_EQ(terminal.Bells(), 0);
  terminal.Type("\xF0\x9F\x9A\xB2");  // U+1F6B2, a bicycle
  ASSERT_TRUE(terminal.WaitFor("the bell", [&] { return terminal.Bells() == 1; }));
  terminal.Type("ek");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForTextOnRow(10, "Trek"));
  EXPECT_EQ(ReadData(terminal, "BICYCLES.SP"), "Trek\r\n");
  EXPECT_EQ(terminal.Bells(), 1);
}

// A town's name typed with letters the PC set lacks: each is taken as it is
// typed in its PC form (Ł as L, ź as z, ó the PC's own), without a bell, and
// the list file holds what the field showed.
TEST(RidesInATerminal, LettersThePcSetLacksAreTakenInTheirPcForm) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForTextOnRow(10, "NEW BIKE"));
  Choose(terminal, 0);  // Bike
  ASSERT_TRUE(terminal.WaitForText("Choose BIKE ridden"));
  terminal.SendKeys(xterm::kEnter);  // NEW BIKE
  ASSERT_TRUE(terminal.WaitForText("New Selection"));
  terminal.Type("\xC5\x81\303\263d\xC5\xBA");  // Łódź, as UTF-8
  ASSERT_TRUE(terminal.WaitForText("New Selection L\303\263dz"));
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForTextOnRow(10, "L\303\263dz"));
  EXPECT_EQ(ReadData(terminal, "BICYCLES.SP"), "L\242dz\r\n");  // ó is PC code 162
  EXPECT_EQ(terminal.Bells(), 0);
}

}  // namespace
}  // namespace spokepad::e2e
