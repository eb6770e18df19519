// The text report to standard output made from the ride file's pieces as
// they are read: the same text as the printed pages of the table read whole
// (what --output writes), whatever the diary's size against the pieces read,
// for every bike and month chosen; and a short last record refused before a
// byte is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Rides of every month, three bikes and one past the names, so that the
// records chosen fall across the pieces at ever other places.
void WriteDiary(const TestRig& rig, int rides) {
  rig.WriteFile("BICYCLES.SP", "Trek\r\nRoad\r\nTandem\r\n");
  rig.WriteFile("sp_start.sp", "Home\r\nCaf\x82, Central\r\n");
  rig.WriteFile("sp_dest.sp", "Lake\r\n");
  rig.WriteFile("sp_via.sp", "Main Road\r\n");
  RideTable table;
  for (int i = 0; i < rides; ++i)
    table.slots.push_back(test::MakeRide(1 + i % 12, 1 + i % 28, 0.1L * (i % 9000), i % 24, i % 60,
                                         1 + i % 4, 1 + i % 3, 1, i % 2));
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(table));
}

TEST(TextReportFromPieces, GivesThePrintedPagesOfTheTableForEverySizeAndChoice) {
  // None, one, about one piece of the file read, and several pieces.
  const std::vector<std::vector<std::string>> choices = {{},
                                                         {"--time", "Mar"},
                                                         {"--bike", "Road"},
                                                         {"--time", "Nov", "--bike", "Tandem"},
                                                         {"--units", "km", "--dates", "dm"}};
  for (const int rides : {0, 1, 5957, 5958, 20000}) {
    TestRig rig;
    WriteDiary(rig, rides);
    for (const std::vector<std::string>& choice : choices) {
      std::vector<std::string> args = {"report", "text"};
      args.insert(args.end(), choice.begin(), choice.end());
      SCOPED_TRACE(std::to_string(rides) + " rides, " + std::to_string(args.size()) + " words");
      test::TempDir elsewhere;
      const std::filesystem::path file = elsewhere.path() / "report.txt";
      std::vector<std::string> toFile = args;
      toFile.insert(toFile.end(), {"--output", file.string()});
      const CommandResult written = RunSpokepad(rig, toFile);
      const CommandResult shown = RunSpokepad(rig, args);
      EXPECT_EQ(shown.code, written.code) << shown.err;
      EXPECT_EQ(shown.err, written.err);
      EXPECT_EQ(shown.out, ReadBytes(file));
      // Every choice above finds rides in a diary of a piece or more.
      if (rides >= 5957) {
        EXPECT_FALSE(shown.out.empty());
      }
    }
  }
}

TEST(TextReportFromPieces, AShortLastRecordIsRefusedBeforeAByteIsWritten) {
  // Short by a few bytes after no ride, a few, and a report of several pieces.
  for (const int rides : {0, 3, 20000}) {
    SCOPED_TRACE(std::to_string(rides) + " rides");
    TestRig rig;
    WriteDiary(rig, rides);
    rig.WriteFile("RIDEDATA.SP", rig.ReadFile("RIDEDATA.SP") + "short");
    const CommandResult shown = RunSpokepad(rig, {"report", "text"});
    EXPECT_EQ(shown.code, rte::kDiskRead) << shown.err;
    EXPECT_EQ(shown.out, "");
  }
}

}  // namespace
}  // namespace spokepad
