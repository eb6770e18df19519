// The data folder across runs of the real program: what a killed list edit
// and killed saves left is settled before the first screen, and a ride file
// that is a symbolic link to another file of the folder is saved through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "e2e/support/command_process.h"
#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"
#include "rides/ride_record.h"
#include "storage/file_replacement.h"
#include "storage/replacement_journal.h"
#include "support/ride_maker.h"

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

std::string RecordBytes(const RideRecord& ride) {
  auto bytes = ride.ToBytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

RideRecord OneRide(int month, int day, int bike) {
  return test::MakeRide(
      {.month = month, .day = day, .bike = bike, .hours = 1, .minutes = 0, .miles = 10});
}

// A move of the second bike to the top, killed between its two renames: the
// new list is in place, the new ride file waits beside the old one, each old
// file keeps its second name, and the journal names them by name alone. A
// save killed long ago left a temporary file too.
TEST(DataFolderAcrossRuns, StartFinishesAKilledListEditAndRemovesLeftovers) {
  const std::string oldRides = RecordBytes(OneRide(5, 1, 1)) + RecordBytes(OneRide(5, 2, 2));
  const std::string newRides = RecordBytes(OneRide(5, 1, 2)) + RecordBytes(OneRide(5, 2, 1));
  const std::string newList = "Mountain\r\nRoad\r\n";
  VtermTerminal::Options options;
  options.files = {
      {"BICYCLES.SP", newList},
      {".BICYCLES.SP.oLd000", "Road\r\nMountain\r\n"},
      {"RIDEDATA.SP", oldRides},
      {".RIDEDATA.SP.oLd000", oldRides},
      {".RIDEDATA.SP.nEw000", newRides},
      {".RIDEDATA.SP.kiLLed", "a save killed long ago"},
      {std::string(kReplacementJournalName),
       EncodeJournal({{"BICYCLES.SP", ".BICYCLES.SP.nEw000", ".BICYCLES.SP.oLd000", newList.size(),
                       ContentChecksum(newList)},
                      {"RIDEDATA.SP", ".RIDEDATA.SP.nEw000", ".RIDEDATA.SP.oLd000", newRides.size(),
                       ContentChecksum(newRides)}})},
  };
  VtermTerminal terminal(options);
  ASSERT_EQ(ReachMainMenu(terminal), "");
  EXPECT_EQ(Slurp(terminal.DataDir() / "BICYCLES.SP"), newList);
  EXPECT_EQ(Slurp(terminal.DataDir() / "RIDEDATA.SP"), newRides);
  EXPECT_EQ(NamesIn(terminal.DataDir()),
            (std::set<std::string>{"BICYCLES.SP", "RIDEDATA.SP", "SPOKEPAD.LCK"}));
  EXPECT_EQ(QuitFromMainMenu(terminal), "");
}

// The same killed list edit seen by the commands that only read: they show
// the diary as the next start will leave it, and leave the folder as they
// found it (the writer finishes the save, not they), without even a lock
// file where there was none.
TEST(DataFolderAcrossRuns, ReadersSeeAKilledListEditFinishedAndTouchNothing) {
  const std::string oldRides = RecordBytes(OneRide(5, 1, 1)) + RecordBytes(OneRide(5, 2, 2));
  const std::string newRides = RecordBytes(OneRide(5, 1, 2)) + RecordBytes(OneRide(5, 2, 1));
  const std::string newList = "Mountain\r\nRoad\r\n";
  test::TempDir dir;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"BICYCLES.SP", newList},
      {".BICYCLES.SP.oLd000", "Road\r\nMountain\r\n"},
      {"RIDEDATA.SP", oldRides},
      {".RIDEDATA.SP.oLd000", oldRides},
      {".RIDEDATA.SP.nEw000", newRides},
      {std::string(kReplacementJournalName),
       EncodeJournal({{"BICYCLES.SP", ".BICYCLES.SP.nEw000", ".BICYCLES.SP.oLd000", newList.size(),
                       ContentChecksum(newList)},
                      {"RIDEDATA.SP", ".RIDEDATA.SP.nEw000", ".RIDEDATA.SP.oLd000", newRides.size(),
                       ContentChecksum(newRides)}})},
  };
  for (const auto& [name, bytes] : files)
    std::ofstream(dir.path() / name, std::ios::binary) << bytes;
  CommandProcess::Options here;
  here.folder = dir.path();
  CommandOutcome exported = RunSpokepad({"export"}, here);
  EXPECT_EQ(exported.code, 0) << exported.err;
  // Each ride keeps its bike: the first was on Road (1 of the old list), and
  // is Road's (2 of the new) after the edit.
  EXPECT_NE(exported.out.find("5,1,Road,"), std::string::npos) << exported.out;
  EXPECT_NE(exported.out.find("5,2,Mountain,"), std::string::npos) << exported.out;
  for (const auto& [name, bytes] : files) EXPECT_EQ(Slurp(dir.path() / name), bytes) << name;
  std::set<std::string> expected;
  for (const auto& file : files) expected.insert(file.first);
  EXPECT_EQ(NamesIn(dir.path()), expected);
}

TEST(DataFolderAcrossRuns, ARideFileThatIsASymbolicLinkIsSavedThroughIt) {
  VtermTerminal::Options options;
  options.today = "2024-03-15";
  VtermTerminal terminal(options);
  const fs::path real = terminal.DataDir();
  { std::ofstream(real / "rides.sp", std::ios::binary) << RecordBytes(OneRide(1, 2, 1)); }
  fs::create_symlink("rides.sp", terminal.DataDir() / "RIDEDATA.SP");
  ASSERT_EQ(ReachMainMenu(terminal), "");

  // Add: 5 miles in 1 hour, then SAVE.
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText(" ADD NEW RIDE "));
  ASSERT_TRUE(terminal.WaitForTextOnRow(10, "NEW BIKE"));
  for (int i = 0; i < 3; ++i) terminal.SendKeys(xterm::kDown);
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Enter the miles ridden"));
  terminal.Type("5");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForTextOnRow(13, "5.00"));
  for (int i = 0; i < 4; ++i) terminal.SendKeys(xterm::kDown);
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("How many hours ridden"));
  terminal.Type("1");
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Average Speed for this ride ="));
  for (int i = 0; i < 9; ++i) terminal.SendKeys(xterm::kDown);
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitFor("the saved ride in the linked file", [&] {
    return Slurp(real / "rides.sp").size() == 2 * kRideRecordSize;
  }));
  ASSERT_TRUE(terminal.WaitForText(kMainBanner));
  EXPECT_TRUE(fs::is_symlink(terminal.DataDir() / "RIDEDATA.SP"));
  EXPECT_EQ(Slurp(real / "rides.sp").substr(0, kRideRecordSize), RecordBytes(OneRide(1, 2, 1)));
  for (const std::string& name : NamesIn(real)) EXPECT_NE(name[0], '.') << name;
  EXPECT_EQ(QuitFromMainMenu(terminal), "");
}

}  // namespace
}  // namespace spokepad::e2e
