// An import into a diary in date order keeps the diary's bytes and puts the
// new records where the sort puts them, copying the rest; any other diary is
// sorted whole. Either way the file is what sorting the joined rides gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/import_commit.h"
#include "platform/runtime_error.h"
#include "rides/ride_file.h"
#include "support/faulty_data_folder.h"
#include "support/ride_maker.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::TestRig;

struct Dated {
  int month;
  int day;
  int tenthsOfAMile;  // tells the rides apart
};

// The present rides name the first start, destination and route; a row
// that leaves them empty names none (0).
RideRecord RideOf(const Dated& d, int place) {
  return test::MakeRide(d.month, d.day, d.tenthsOfAMile / 10.0L, 1, 5, 1, place, place, place);
}

std::string RideFileOf(const std::vector<Dated>& rides, int place = 1) {
  RideTable table;
  for (const Dated& d : rides) table.slots.push_back(RideOf(d, place));
  return EncodeRideFile(table);
}

std::string CsvOf(const std::vector<Dated>& rides) {
  std::string csv = "month,day,bike,miles,hours,minutes,start,destination,route\n";
  for (const Dated& d : rides) {
    csv += std::to_string(d.month) + "," + std::to_string(d.day) + ",Trek," +
           std::to_string(d.tenthsOfAMile / 10) + "." + std::to_string(d.tenthsOfAMile % 10) +
           ",1,5,,,\n";
  }
  return csv;
}

// The reference: the present rides, then the new ones, in a stable sort by
// month and day.
std::string Joined(const std::vector<Dated>& present, const std::vector<Dated>& added) {
  RideTable table;
  for (const Dated& d : present) table.slots.push_back(RideOf(d, 1));
  for (const Dated& d : added) table.slots.push_back(RideOf(d, 0));
  std::stable_sort(table.slots.begin(), table.slots.end(),
                   [](const RideRecord& a, const RideRecord& b) {
                     return a.month * 100 + a.day < b.month * 100 + b.day;
                   });
  return EncodeRideFile(table);
}

struct Outcome {
  int code = -1;
  std::string err;
};

Outcome ImportCsv(TestRig& rig, const std::string& csv, bool allowDoubles = false) {
  CommandLine line;
  line.kind = CommandKind::Import;
  line.inputFiles = {"-"};
  line.allowDoubles = allowDoubles;
  std::ostringstream out, err;
  std::istringstream in(csv);
  const int code = RunImport(line, rig.folder, CommandStreams{out, err, in});
  return {code, err.str()};
}

void WriteDiary(TestRig& rig, const std::vector<Dated>& rides) {
  rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  if (!rides.empty()) rig.WriteFile("RIDEDATA.SP", RideFileOf(rides));
}

TEST(ImportIntoOrderedDiary, TheFileIsTheJoinedRidesSorted) {
  struct Case {
    const char* what;
    std::vector<Dated> present;
    std::vector<Dated> added;
  };
  const std::vector<Case> cases = {
      {"before, among, after and on the dates of present rides",
       {{1, 5, 11}, {6, 15, 22}, {6, 15, 33}, {12, 1, 44}},
       {{6, 15, 55}, {1, 1, 66}, {12, 31, 77}, {6, 15, 88}}},
      {"after the last", {{1, 5, 11}, {2, 1, 22}}, {{3, 1, 33}}},
      {"before the first", {{5, 5, 11}, {7, 1, 22}}, {{2, 29, 33}, {1, 1, 44}}},
      {"a diary out of order is sorted whole", {{6, 1, 11}, {1, 1, 22}, {6, 1, 33}}, {{3, 3, 44}}},
      {"no diary yet", {}, {{4, 4, 11}, {2, 2, 22}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    WriteDiary(rig, c.present);
    const Outcome outcome = ImportCsv(rig, CsvOf(c.added));
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), Joined(c.present, c.added));
    EXPECT_NE(outcome.err.find(ImportSummary(c.added.size(), 0)), std::string::npos) << outcome.err;
  }
}

TEST(ImportIntoOrderedDiary, DoublesOfPresentRidesAreLeftOut) {
  TestRig rig;
  // Rides as the rows below make them, so that a row can equal one.
  rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  rig.WriteFile("RIDEDATA.SP", RideFileOf({{1, 5, 11}, {6, 15, 22}}, 0));
  Outcome outcome = ImportCsv(rig, CsvOf({{6, 15, 22}, {7, 1, 33}}));
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_NE(outcome.err.find(ImportSummary(1, 1)), std::string::npos) << outcome.err;
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileOf({{1, 5, 11}, {6, 15, 22}, {7, 1, 33}}, 0));
  // With --allow-doubles the same row goes in, after the present ride.
  outcome = ImportCsv(rig, CsvOf({{6, 15, 22}}), true);
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"),
            RideFileOf({{1, 5, 11}, {6, 15, 22}, {6, 15, 22}, {7, 1, 33}}, 0));
}

// A ride in the middle of the diary: the rides before it are copied, its
// record written, the rides after it copied.
const std::vector<Dated> kPresent = {{1, 1, 11}, {6, 1, 22}, {12, 1, 33}};
const std::vector<Dated> kAdded = {{6, 15, 44}};

// A copy that fails, at its start or halfway, leaves the old file and the
// folder as they were, and is told as the failed write it is.
TEST(ImportIntoOrderedDiary, ACopyThatFailsLeavesTheDiaryAsItWas) {
  for (int occurrence : {1, 2}) {
    for (int err : {EIO, ENOSPC}) {
      SCOPED_TRACE("copy " + std::to_string(occurrence) + ", errno " + std::to_string(err));
      TestRig rig;
      WriteDiary(rig, kPresent);
      const std::vector<std::string> names = rig.FileNames();
      rig.folder.FailCall(test::FolderCall::CopyRange, occurrence, err);
      try {
        ImportCsv(rig, CsvOf(kAdded));
        ADD_FAILURE() << "the failed copy was not told";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), RuntimeErrorForErrno(err, FileAccess::Writing));
      }
      EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileOf(kPresent));
      EXPECT_EQ(rig.FileNames(), names);
    }
  }
}

// Where the kernel cannot copy, the bytes go through the program, with the
// same file in the end.
TEST(ImportIntoOrderedDiary, AFolderThatCannotCopyGetsTheSameFile) {
  for (int occurrence : {1, 2}) {
    for (int err : {ENOSYS, EXDEV, EOPNOTSUPP, EINVAL}) {
      SCOPED_TRACE("copy " + std::to_string(occurrence) + ", errno " + std::to_string(err));
      TestRig rig;
      WriteDiary(rig, kPresent);
      rig.folder.FailCall(test::FolderCall::CopyRange, occurrence, err);
      const Outcome outcome = ImportCsv(rig, CsvOf(kAdded));
      EXPECT_EQ(outcome.code, 0) << outcome.err;
      EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), Joined(kPresent, kAdded));
    }
  }
}

}  // namespace
}  // namespace spokepad
