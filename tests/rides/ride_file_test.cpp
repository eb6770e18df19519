#include "rides/ride_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/runtime_error.h"
#include "rides/ride_fixtures.h"
#include "storage/data_files.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::MakeRide;
using test::RideFileBytes;
using test::TestRig;

constexpr std::string_view kSaveProblem =
    "can't open file RIDEDATA.SP for output - disk write protected";

std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RideRecordLayout, FieldsLieAtTheirOffsetsLittleEndian) {
  RideRecord r = MakeRide(7, 4, 23.5L, 2, 45, 3, 258, -2, 1000);
  auto bytes = r.ToBytes();
  const uint8_t expected[22] = {7, 0,    3,    0,    4, 0,    2, 0, 45, 0, 2,
                                1, 0xFE, 0xFF, 0xE8, 3, 0x85, 0, 0, 0,  0, 0x3C};
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected));
  EXPECT_EQ(RideRecord::FromBytes(expected), r);
}

TEST(LoadRideTable, NoFileIsAnEmptyDiaryAndCreatesNothing) {
  TestRig rig;
  rig.ctx.rides.slots.push_back(MakeRide(1, 1, 1));
  LoadRideTable(rig.ctx);
  EXPECT_EQ(rig.ctx.rides.rideCount(), 0);
  EXPECT_TRUE(FilesIn(rig.dir.path()).empty());
}

TEST(LoadRideTable, EmptyFileIsAnEmptyDiary) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", "");
  LoadRideTable(rig.ctx);
  EXPECT_EQ(rig.ctx.rides.rideCount(), 0);
}

TEST(LoadRideTable, FindsTheFileInAnyLetterCase) {
  TestRig rig;
  std::vector<RideRecord> rides = {MakeRide(3, 1, 10), MakeRide(3, 2, 20)};
  rig.WriteFile("ridedata.sp", RideFileBytes(rides));
  LoadRideTable(rig.ctx);
  EXPECT_EQ(rig.ctx.rides.slots, rides);
  rig.ctx.rides.slots.erase(rig.ctx.rides.slots.begin());
  SaveRideTable(rig.ctx, kSaveProblem);
  EXPECT_EQ(FilesIn(rig.dir.path()), std::vector<std::string>{"ridedata.sp"});
  EXPECT_EQ(rig.ReadFile("ridedata.sp"), RideFileBytes({rides[1]}));
}

TEST(LoadRideTable, ShortLastRecordIsTheRunTimeErrorAndWritesNothing) {
  TestRig rig;
  std::string bytes = RideFileBytes({MakeRide(1, 2, 3)}) + std::string(21, '\x01');
  rig.WriteFile("RIDEDATA.SP", bytes);
  try {
    LoadRideTable(rig.ctx);
    FAIL() << "expected the run-time error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 100);
  }
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), bytes);
  EXPECT_EQ(FilesIn(rig.dir.path()), std::vector<std::string>{"RIDEDATA.SP"});
}

TEST(LoadRideTable, ReadOnlyFileBringsUpTheProblemBoxUntilItIsWritable) {
  TestRig rig;
  std::vector<RideRecord> rides = {MakeRide(5, 5, 5)};
  rig.WriteFile("RIDEDATA.SP", RideFileBytes(rides));
  fs::path path = rig.PathOf("RIDEDATA.SP");
  ::chmod(path.c_str(), 0444);
  rig.console.Key('x');  // first key: still read-only, the box comes again
  rig.console.Then([&] { ::chmod(path.c_str(), 0644); }).Key('y');
  LoadRideTable(rig.ctx);
  EXPECT_EQ(rig.ctx.rides.slots, rides);
  ASSERT_EQ(rig.console.screensAtEvents.size(), 2u);
  for (const CellScreen& screen : rig.console.screensAtEvents) {
    EXPECT_TRUE(test::CellsAre(screen, 29, 11, "can't open Ridedata.SP", 15, 4));
    EXPECT_TRUE(test::CellsAre(screen, 19, 14, "Fix problem, then press any key to continue"));
  }
}

TEST(ReadRideTableOrStop, ReadOnlyFileIsTheRunTimeError) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(5, 5, 5)}));
  ::chmod(rig.PathOf("RIDEDATA.SP").c_str(), 0444);
  try {
    ReadRideTableOrStop(rig.ctx);
    FAIL() << "expected the run-time error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 5);
  }
  EXPECT_TRUE(rig.console.screensAtEvents.empty());
}

TEST(SaveRideTable, RoundTripIsByteForByte) {
  TestRig rig;
  // Odd values a diary from elsewhere may hold: a zero exponent with mantissa
  // bytes set, negative fields, a month out of range.
  std::string bytes;
  std::mt19937 random(7);
  for (int i = 0; i < 50 * 22; ++i) bytes.push_back(static_cast<char>(random()));
  bytes[16] = 0;  // first ride: exponent byte 0, mantissa bytes not
  rig.WriteFile("RIDEDATA.SP", bytes);
  LoadRideTable(rig.ctx);
  EXPECT_EQ(rig.ctx.rides.rideCount(), 50);
  SaveRideTable(rig.ctx, kSaveProblem);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), bytes);
  RideTable before = rig.ctx.rides;
  LoadRideTable(rig.ctx);
  EXPECT_EQ(rig.ctx.rides.slots, before.slots);
}

TEST(SaveRideTable, WritesTheTableInItsOrderAndKeepsIt) {
  TestRig rig;
  // Out of date order on purpose: the save writes the table as it stands.
  std::vector<RideRecord> rides = {MakeRide(3, 1, 1), MakeRide(1, 2, 2), MakeRide(2, 3, 3)};
  rig.ctx.rides.slots = rides;
  SaveRideTable(rig.ctx, kSaveProblem);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes(rides));
  EXPECT_EQ(rig.ctx.rides.slots, rides);
}

TEST(SaveRideTable, WritesEveryRideOfATableBeyondNineHundred) {
  TestRig rig;
  for (int i = 0; i < 1500; ++i) rig.ctx.rides.slots.push_back(MakeRide(1 + i % 12, 1, i));
  SaveRideTable(rig.ctx, kSaveProblem);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP").size(), 1500u * 22);
  LoadRideTable(rig.ctx);
  EXPECT_EQ(rig.ctx.rides.rideCount(), 1500);
}

TEST(SaveRideTable, ReadOnlyFileShowsTheCallersProblemUntilItCanBeWritten) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", "");
  fs::path path = rig.PathOf("RIDEDATA.SP");
  ::chmod(path.c_str(), 0444);
  rig.ctx.rides.slots = {MakeRide(2, 2, 2)};
  rig.console.Then([&] { ::chmod(path.c_str(), 0644); }).Key(' ');
  SaveRideTable(rig.ctx, kSaveProblem);
  ASSERT_EQ(rig.console.screensAtEvents.size(), 1u);
  EXPECT_TRUE(test::CellsAre(rig.console.screensAtEvents[0], 10, 11, kSaveProblem, 15, 4));
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes({MakeRide(2, 2, 2)}));
}

TEST(SaveRideTable, FailedWriteLeavesTheOldFileWhole) {
  TestRig rig;
  std::string old = RideFileBytes({MakeRide(1, 1, 1), MakeRide(2, 2, 2)});
  rig.WriteFile("RIDEDATA.SP", old);
  for (int i = 0; i < 10; ++i) rig.ctx.rides.slots.push_back(MakeRide(3, 3, i));
  rig.folder.FailCall(test::FolderCall::Write, 1, ENOSPC);
  try {
    SaveRideTable(rig.ctx, kSaveProblem);
    FAIL() << "expected the run-time error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 101);
  }
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), old);
  EXPECT_EQ(FilesIn(rig.dir.path()), std::vector<std::string>{"RIDEDATA.SP"});
}

// Each save step of a plain save fails in turn. A file that cannot be created
// brings up the problem box and is tried again; any other step is the
// run-time error of its errno, with the old file whole (or, when only the
// folder's flush after the rename failed, the new file in place) and no new
// file left behind.
TEST(SaveRideTable, EachSaveStepFailingIsToldAndLeavesOneWholeFile) {
  const std::string old = RideFileBytes({MakeRide(1, 1, 1), MakeRide(2, 2, 2)});
  const std::string saved = RideFileBytes({MakeRide(3, 3, 3)});
  std::vector<test::RecordedCall> steps;
  {
    TestRig rig;
    rig.WriteFile("RIDEDATA.SP", old);
    rig.ctx.rides.slots = {MakeRide(3, 3, 3)};
    SaveRideTable(rig.ctx, kSaveProblem);
    for (const test::RecordedCall& call : rig.folder.calls)
      if (test::IsSaveStep(call.call)) steps.push_back(call);
  }
  ASSERT_GE(steps.size(), 7u);  // create, fchmod, write, fsync, close, rename, folder fsync
  for (int err : {EIO, ENOSPC, EACCES}) {
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(std::string(test::NameOf(steps[i].call)) + ", errno " + std::to_string(err));
      int occurrence = 0;
      for (size_t j = 0; j <= i; ++j) occurrence += steps[j].call == steps[i].call;
      TestRig rig;
      rig.WriteFile("RIDEDATA.SP", old);
      rig.ctx.rides.slots = {MakeRide(3, 3, 3)};
      rig.folder.FailCall(steps[i].call, occurrence, err);
      if (steps[i].call == test::FolderCall::CreateUnique) {
        rig.console.Key(' ');
        SaveRideTable(rig.ctx, kSaveProblem);
        EXPECT_TRUE(test::CellsAre(rig.console.screensAtEvents.at(0), 10, 11, kSaveProblem, 15, 4));
        EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), saved);
        continue;
      }
      // Once the new file is renamed into place the save is done: a folder
      // flush failing after it is noted for the user, not raised.
      const bool renamed = steps[i].call == test::FolderCall::SyncFolder;
      try {
        SaveRideTable(rig.ctx, kSaveProblem);
        EXPECT_TRUE(renamed) << "the failed step went unreported";
      } catch (const RuntimeError& e) {
        EXPECT_FALSE(renamed) << "a save that took effect reported as failed";
        EXPECT_EQ(e.code(), RuntimeErrorForErrno(err, FileAccess::Writing));
      }
      EXPECT_EQ(rig.folder.TakeLateFailures().size(), renamed ? 1u : 0u);
      EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), renamed ? saved : old);
      EXPECT_EQ(FilesIn(rig.dir.path()), std::vector<std::string>{"RIDEDATA.SP"});
    }
  }
}

// A link to another file of the data folder is the diary's: saved through.
TEST(SaveRideTable, ASymbolicLinkIsReadAndSavedThroughAndStays) {
  TestRig rig;
  fs::create_directory(rig.PathOf("real"));
  rig.WriteFile("real/rides.sp", RideFileBytes({MakeRide(1, 1, 1)}));
  ::chmod(rig.PathOf("real/rides.sp").c_str(), 0640);
  // Through a path that is the folder itself only once the links are
  // resolved.
  fs::create_symlink("real/../real/../rides.sp", rig.PathOf("RIDEDATA.SP"));
  fs::rename(rig.PathOf("real/rides.sp"), rig.PathOf("rides.sp"));
  LoadRideTable(rig.ctx);
  ASSERT_EQ(rig.ctx.rides.rideCount(), 1);
  rig.ctx.rides.slots.push_back(MakeRide(2, 2, 2));
  SaveRideTable(rig.ctx, kSaveProblem);
  EXPECT_TRUE(rig.console.screensAtEvents.empty());  // no problem box
  EXPECT_TRUE(fs::is_symlink(rig.PathOf("RIDEDATA.SP")));
  EXPECT_EQ(rig.ReadFile("rides.sp"), RideFileBytes({MakeRide(1, 1, 1), MakeRide(2, 2, 2)}));
  EXPECT_EQ(fs::status(rig.PathOf("rides.sp")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(rig.FileNames(), (std::vector<std::string>{"RIDEDATA.SP", "rides.sp"}));
}

TEST(LoadRideTable, AReadFailingAfterTheOpenIsTheRunTimeError) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(1, 1, 1)}));
  rig.folder.FailCall(test::FolderCall::Read, 1, EIO);
  try {
    LoadRideTable(rig.ctx);
    FAIL() << "the failed read went unreported";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), rte::kDiskRead);
  }
}

// The reading of a file already open takes what the file holds when it is
// read, though it grew or shrank since it was opened and its size taken;
// whatever that is must be whole records. A failing read is the run-time
// error, and the file is closed either way.
TEST(ReadOpenedRideFile, TakesWhatTheFileHoldsWhenItIsRead) {
  const std::vector<RideRecord> rides = {MakeRide(1, 2, 3), MakeRide(4, 5, 6.5L), MakeRide(7, 8, 9),
                                         MakeRide(10, 11, 12)};
  const std::string whole = RideFileBytes(rides);
  struct Case {
    const char* what;
    std::string bytes;
    uint64_t sizeAtOpen;
    int error;  // 0: the rides of `bytes`
  };
  const Case cases[] = {
      {"as opened", whole, whole.size(), 0},
      {"grown by three rides", whole, kRideRecordSize, 0},
      {"grown from nothing", whole, 0, 0},
      {"shrunk to two rides", whole.substr(0, 2 * kRideRecordSize), whole.size(), 0},
      {"grown by part of a ride", whole.substr(0, 3 * kRideRecordSize - 5), kRideRecordSize,
       rte::kDiskRead},
      {"shrunk to part of a ride", whole.substr(0, 5), whole.size(), rte::kDiskRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    rig.WriteFile("RIDEDATA.SP", c.bytes);
    OpenedRideFile file;
    file.name = "RIDEDATA.SP";
    SystemResult<OpenDataFile> opened =
        OpenDataFileForReading(rig.ctx.dataFolder, rig.PathOf("RIDEDATA.SP"), kNoSizeLimit);
    ASSERT_TRUE(opened);
    file.fd = opened->fd;
    file.size = c.sizeAtOpen;
    try {
      const RideTable table = ReadOpenedRideFile(rig.ctx.dataFolder, file);
      EXPECT_EQ(c.error, 0);
      EXPECT_EQ(table.slots, DecodeRideFile(c.bytes).slots);
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), c.error);
    }
    EXPECT_EQ(::fcntl(*file.fd, F_GETFD), -1) << "the file was left open";
  }
}

TEST(ReadOpenedRideFile, AFailingReadIsTheRunTimeErrorAndClosesTheFile) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(1, 1, 1)}));
  OpenedRideFile file;
  SystemResult<OpenDataFile> opened =
      OpenDataFileForReading(rig.ctx.dataFolder, rig.PathOf("RIDEDATA.SP"), kNoSizeLimit);
  ASSERT_TRUE(opened);
  file.fd = opened->fd;
  file.size = opened->size;
  rig.folder.FailCall(test::FolderCall::Read, 1, EIO);
  try {
    ReadOpenedRideFile(rig.ctx.dataFolder, file);
    FAIL() << "the failed read went unreported";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), rte::kDiskRead);
  }
  EXPECT_EQ(::fcntl(*file.fd, F_GETFD), -1) << "the file was left open";
}

// A child saves two different tables in turn until it is killed; whenever the
// kill lands, the file holds one table or the other whole.
TEST(SaveRideTable, KillDuringSaveNeverLeavesATornFile) {
  TestRig rig;
  RideTable first, second;
  for (int i = 0; i < 60000; ++i) first.slots.push_back(MakeRide(1, 1 + i % 28, i));
  for (int i = 0; i < 40000; ++i) second.slots.push_back(MakeRide(2, 1 + i % 28, i));
  const std::string firstBytes = EncodeRideFile(first);
  const std::string secondBytes = EncodeRideFile(second);
  rig.WriteFile("RIDEDATA.SP", firstBytes);

  for (int round = 0; round < 8; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      bool announced = false;
      for (int n = 0;; ++n) {
        rig.ctx.rides = (n % 2 == 0) ? second : first;
        SaveRideTable(rig.ctx, kSaveProblem);
        if (!announced) {
          (void)!::write(ready[1], "x", 1);
          announced = true;
        }
      }
    }
    ::close(ready[1]);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);  // at least one save went through
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(1000 + round * 3700));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::string now = rig.ReadFile("RIDEDATA.SP");
    EXPECT_TRUE(now == firstBytes || now == secondBytes)
        << "round " << round << ": " << now.size() << " bytes";
  }
  // A temporary file left by a kill is no obstacle to the next save.
  rig.ctx.rides.slots = {MakeRide(9, 9, 9)};
  SaveRideTable(rig.ctx, kSaveProblem);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes({MakeRide(9, 9, 9)}));
}

// The order of repeated full passes that swap neighbours on a strictly
// greater date.
void BubbleSort(std::vector<RideRecord>& rides) {
  size_t n = rides.size();
  for (size_t pass = 0; pass < n; ++pass)
    for (size_t j = 0; j + 1 < n; ++j)
      if (rides[j].month * 100 + rides[j].day > rides[j + 1].month * 100 + rides[j + 1].day)
        std::swap(rides[j], rides[j + 1]);
}

TEST(SortRides, SameDateKeepsOrderAndLeapDayComesBeforeMarch) {
  TestRig rig;
  RideRecord march1 = MakeRide(3, 1, 1);
  RideRecord feb29 = MakeRide(2, 29, 2);
  RideRecord july5a = MakeRide(7, 5, 3);
  RideRecord july5b = MakeRide(7, 5, 4);
  RideRecord jan31 = MakeRide(1, 31, 5);
  rig.ctx.rides.slots = {july5a, march1, july5b, feb29, jan31};
  SortRides(rig.ctx);
  EXPECT_EQ(rig.ctx.rides.slots, (std::vector<RideRecord>{jan31, feb29, march1, july5a, july5b}));
  EXPECT_TRUE(test::CellsAre(rig.ctx.screen, 27, 13, "Please Wait - Sorting Rides", 15, 4));
  EXPECT_EQ(rig.ctx.screen.At(1, 1).ch, 178);
  EXPECT_EQ(rig.ctx.screen.At(1, 1).bg, 2);
  EXPECT_EQ(rig.ctx.screen.At(10, 10).bg, 1);
}

TEST(SortRides, GivesTheOrderOfFullNeighbourSwapPasses) {
  std::mt19937 random(2024);
  RideTable table;
  for (int i = 0; i < 400; ++i)
    table.slots.push_back(
        MakeRide(1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 6), i));
  std::vector<RideRecord> expected = table.slots;
  BubbleSort(expected);
  SortRidesByDate(table);
  EXPECT_EQ(table.slots, expected);
}

// What the form's saves give the sort: rides in order but one, added at the
// end or changed in place to any date (few dates, so that rides of one date
// abound), or no order at all. Every one comes out in the order of the full
// neighbour-swap passes.
TEST(SortRides, AnyOneRideOutOfPlaceGivesTheOrderOfFullNeighbourSwapPasses) {
  std::mt19937 random(1996);
  auto ride = [&](int id) {
    return MakeRide(1 + static_cast<int>(random() % 3), 1 + static_cast<int>(random() % 3), id);
  };
  for (int trial = 0; trial < 3000; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int count = static_cast<int>(random() % 12);
    std::vector<RideRecord> slots;
    for (int i = 0; i < count; ++i) slots.push_back(ride(i));
    BubbleSort(slots);
    switch (trial % 3) {
      case 0:
        slots.push_back(ride(100));  // added
        break;
      case 1:
        if (!slots.empty()) slots[random() % slots.size()] = ride(100);  // edited
        break;
      default:
        std::shuffle(slots.begin(), slots.end(), random);
        break;
    }
    std::vector<RideRecord> expected = slots;
    BubbleSort(expected);
    RideTable table;
    table.slots = slots;
    SortRidesByDate(table);
    ASSERT_EQ(table.slots, expected);
  }
}

TEST(ClearRideTable, EmptiesEverySlotAndKeepsTheCount) {
  TestRig rig;
  rig.ctx.rides.slots = {MakeRide(1, 1, 1), MakeRide(2, 2, 2)};
  ClearRideTable(rig.ctx);
  EXPECT_EQ(rig.ctx.rides.rideCount(), 2);
  EXPECT_EQ(EncodeRideFile(rig.ctx.rides), std::string(44, '\0'));
}

}  // namespace
}  // namespace spokepad
