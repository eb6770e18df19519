// The export made from the ride file's pieces as they are read: the same CSV
// as the table of the same file gives, whatever the diary's size against the
// pieces read and handed on, to standard output and to a file alike; a
// short last record refused before a byte is written; and a read that fails
// on the way to a file leaving the old file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/diary_folder.h"
#include "cli/ride_export.h"
#include "cli/run_command_line.h"
#include "platform/runtime_error.h"
#include "rides/ride_file.h"
#include "support/command_run.h"
#include "support/ride_maker.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::TestRig;

using test::CommandResult;
using test::RunSpokepad;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rides whose lines differ in length, so that records and lines fall across
// the pieces at ever other places.
void WriteDiary(const TestRig& rig, int rides) {
  rig.WriteFile("BICYCLES.SP", "Trek\r\n\"Red\" Bike\r\n");
  rig.WriteFile("sp_start.sp", "Home\r\nCaf\x82, Central\r\n");
  rig.WriteFile("sp_via.sp", "Main Road\r\n");
  RideTable table;
  for (int i = 0; i < rides; ++i)
    table.slots.push_back(test::MakeRide(1 + i % 12, 1 + i % 28, 0.1L * (i % 9000), i % 24, i % 60,
                                         1 + i % 3, 1 + i % 3, 1, i % 2));
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(table));
}

TEST(DiaryExport, GivesTheTablesCsvForEverySizeToStandardOutputAndToAFile) {
  // None, one, about one piece of the file read, and a CSV of more than one
  // piece handed on (a megabyte).
  for (const int rides : {0, 1, 5957, 5958, 40000}) {
    for (const DistanceUnit unit : {DistanceUnit::Miles, DistanceUnit::Kilometres}) {
      SCOPED_TRACE(std::to_string(rides) + " rides");
      TestRig rig;
      WriteDiary(rig, rides);
      const std::string expected =
          RidesAsCsv(ReadDiaryRides(rig.folder), ReadAllDiaryNames(rig.folder), unit);
      std::ostringstream out;
      ExportDiary(rig.folder, out, unit);
      EXPECT_EQ(out.str(), expected);

      const std::vector<std::string> units = unit == DistanceUnit::Kilometres
                                                 ? std::vector<std::string>{"--units", "km"}
                                                 : std::vector<std::string>{};
      std::vector<std::string> toStdout = {"export"};
      toStdout.insert(toStdout.end(), units.begin(), units.end());
      const CommandResult shown = RunSpokepad(rig, toStdout);
      EXPECT_EQ(shown.code, 0) << shown.err;
      EXPECT_EQ(shown.out, expected);

      test::TempDir elsewhere;
      const std::filesystem::path file = elsewhere.path() / "rides.csv";
      std::vector<std::string> toFile = toStdout;
      toFile.insert(toFile.end(), {"--output", file.string()});
      const CommandResult written = RunSpokepad(rig, toFile);
      EXPECT_EQ(written.code, 0) << written.err;
      EXPECT_EQ(ReadBytes(file), expected);
    }
  }
}

TEST(DiaryExport, AShortLastRecordIsRefusedBeforeAByteIsWritten) {
  // Short by a few bytes after no ride, a few, and a CSV of several pieces.
  for (const int rides : {0, 3, 40000}) {
    SCOPED_TRACE(std::to_string(rides) + " rides");
    TestRig rig;
    WriteDiary(rig, rides);
    rig.WriteFile("RIDEDATA.SP", rig.ReadFile("RIDEDATA.SP") + "short");

    const CommandResult shown = RunSpokepad(rig, {"export"});
    EXPECT_EQ(shown.code, rte::kDiskRead) << shown.err;
    EXPECT_EQ(shown.out, "");

    test::TempDir elsewhere;
    const std::filesystem::path file = elsewhere.path() / "rides.csv";
    { std::ofstream(file, std::ios::binary) << "the old export"; }
    const CommandResult written = RunSpokepad(rig, {"export", "--output", file.string()});
    EXPECT_EQ(written.code, rte::kDiskRead) << written.err;
    EXPECT_EQ(ReadBytes(file), "the old export");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "a file begun for the export was left behind";
  }
}

// A ride file that fails to read on the way, once several buffers of the CSV
// are with the writing thread already: the failure passes as the run-time
// error, and the old file stays whole with nothing left beside it.
TEST(DiaryExport, AReadThatFailsOnTheWayToAFileKeepsTheOldFile) {
  TestRig rig;
  WriteDiary(rig, 120000);  // a CSV of some MiB, several buffers
  CommandLine line;
  line.kind = CommandKind::Export;
  std::ostringstream out, err;
  std::istringstream in;
  const size_t callsBefore = rig.folder.calls.size();
  {
    test::TempDir first;
    line.output = first.path() / "rides.csv";
    ASSERT_EQ(RunExport(line, rig.folder, CommandStreams{out, err, in}), 0) << err.str();
    ASSERT_GT(std::filesystem::file_size(*line.output), size_t{3} << 20);
  }
  const auto reads = std::count_if(
      rig.folder.calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), rig.folder.calls.end(),
      [](const test::RecordedCall& call) { return call.call == test::FolderCall::Read; });
  ASSERT_GT(reads, 4);
  for (const int failing : {static_cast<int>(reads) / 2, static_cast<int>(reads) - 1}) {
    SCOPED_TRACE("read " + std::to_string(failing) + " of " + std::to_string(reads) + " fails");
    test::TempDir elsewhere;
    line.output = elsewhere.path() / "rides.csv";
    { std::ofstream(*line.output, std::ios::binary) << "the old export"; }
    rig.folder.FailCall(test::FolderCall::Read, failing, EIO);
    try {
      RunExport(line, rig.folder, CommandStreams{out, err, in});
      ADD_FAILURE() << "the failed read was not told";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), rte::kDiskRead);
    }
    EXPECT_EQ(ReadBytes(*line.output), "the old export");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "a file begun for the export was left behind";
  }
}

}  // namespace
}  // namespace spokepad
