// The ride file read in pieces for the commands that need one pass: every
// byte once and in order, whatever the file's size against the pieces, and a
// read that fails stops with the run-time error for it, the file closed.
#include "cli/diary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime_error.h"
#include "support/faulty_data_folder.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::FaultyDataFolder;
using test::FolderCall;

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

void WriteRideFile(const test::TempDir& dir, const std::string& bytes) {
  std::ofstream(dir.path() / "RIDEDATA.SP", std::ios::binary) << bytes;
}

class RideFileInPieces : public ::testing::TestWithParam<size_t> {};

TEST_P(RideFileInPieces, HandsOverEveryByteOnceInOrder) {
  test::TempDir dir;
  const std::string bytes = Bytes(GetParam());
  WriteRideFile(dir, bytes);
  FaultyDataFolder folder(dir.path());
  std::string taken;
  ASSERT_TRUE(ReadDiaryRideFileInPieces(folder, [&](std::string_view piece) {
    EXPECT_FALSE(piece.empty());
    taken.append(piece);
  }));
  EXPECT_EQ(taken, bytes);
}

// Empty, one record, and around the size of a piece read at once.
INSTANTIATE_TEST_SUITE_P(Sizes, RideFileInPieces,
                         ::testing::Values(size_t{0}, size_t{22}, size_t{131071}, size_t{131072},
                                           size_t{131073}, size_t{22 * 30000}),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return "Bytes" + std::to_string(info.param);
                         });

TEST(RideFileInPieces, WithoutTheFileNothingIsTaken) {
  test::TempDir dir;
  FaultyDataFolder folder(dir.path());
  bool took = false;
  EXPECT_FALSE(ReadDiaryRideFileInPieces(folder, [&](std::string_view) { took = true; }));
  EXPECT_FALSE(took);
}

TEST(RideFileInPieces, AFailingReadIsTheReadErrorAndTheFileIsClosed) {
  test::TempDir dir;
  WriteRideFile(dir, Bytes(22 * 30000));
  FaultyDataFolder folder(dir.path());
  folder.FailCall(FolderCall::Read, 2, EIO);
  size_t taken = 0;
  try {
    ReadDiaryRideFileInPieces(folder, [&](std::string_view piece) { taken += piece.size(); });
    ADD_FAILURE() << "a failed read went unnoticed";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), rte::kDiskRead);
  }
  EXPECT_GT(taken, 0u);  // the first piece came before the failure
  ASSERT_FALSE(folder.calls.empty());
  EXPECT_EQ(folder.calls.back().call, FolderCall::Close);
}

// The rides in runs against the table of the same file: the same rides in
// the same order, whether a record lies within a piece or across two.
class RideFileInRuns : public ::testing::TestWithParam<size_t> {};

TEST_P(RideFileInRuns, HandsOverTheRidesOfTheTableInOrder) {
  test::TempDir dir;
  WriteRideFile(dir, Bytes(GetParam() * kRideRecordSize));
  FaultyDataFolder folder(dir.path());
  std::vector<RideRecord> taken;
  ASSERT_TRUE(ReadDiaryRideRuns(folder, [&](std::span<const RideRecord> run) {
    EXPECT_FALSE(run.empty());
    taken.insert(taken.end(), run.begin(), run.end());
  }));
  EXPECT_EQ(taken, ReadDiaryRides(folder).slots);
  EXPECT_EQ(DiaryRideFileCapacity(folder), GetParam());
}

// No ride, one, the rides of about one piece (5957 records and a part of
// one fill 131072 bytes) and of many.
INSTANTIATE_TEST_SUITE_P(Rides, RideFileInRuns,
                         ::testing::Values(size_t{0}, size_t{1}, size_t{5957}, size_t{5958},
                                           size_t{5959}, size_t{30000}),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return "Rides" + std::to_string(info.param);
                         });

TEST(RideFileInRuns, AShortLastRecordIsTheReadErrorAfterTheWholeOnes) {
  for (const size_t rides : {size_t{0}, size_t{3}, size_t{5958}}) {
    test::TempDir dir;
    WriteRideFile(dir, Bytes(rides * kRideRecordSize + 5));
    FaultyDataFolder folder(dir.path());
    size_t taken = 0;
    try {
      ReadDiaryRideRuns(folder, [&](std::span<const RideRecord> run) { taken += run.size(); });
      ADD_FAILURE() << "a short record went unnoticed after " << rides << " rides";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), rte::kDiskRead);
    }
    EXPECT_EQ(taken, rides);
  }
}

TEST(RideFileInRuns, WithoutTheFileNothingIsTaken) {
  test::TempDir dir;
  FaultyDataFolder folder(dir.path());
  bool took = false;
  EXPECT_FALSE(ReadDiaryRideRuns(folder, [&](std::span<const RideRecord>) { took = true; }));
  EXPECT_FALSE(took);
  EXPECT_EQ(DiaryRideFileCapacity(folder), 0u);
}

}  // namespace
}  // namespace spokepad
