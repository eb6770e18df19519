// A long output written on a thread of its own: the file holds every piece in
// order; a write that fails is the answer of Finish, with no write after it;
// and an output whose making fails leaves the old file as it was and no new
// file beside it.
#include "cli/overlapped_file_writes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "support/faulty_data_folder.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                           std::filesystem::directory_iterator()));
}

// Piece n: n bytes of its own letter, so that a piece lost, repeated or out
// of place shows in the file.
std::string Piece(size_t n) {
  return std::string(n, static_cast<char>('a' + n % 26));
}

size_t WriteCalls(const test::FaultyDataFolder& folder) {
  return static_cast<size_t>(std::count_if(
      folder.calls.begin(), folder.calls.end(),
      [](const test::RecordedCall& call) { return call.call == test::FolderCall::Write; }));
}

TEST(OverlappedFileWrites, WritesEveryPieceInOrderOrStopsAtTheFirstFailure) {
  struct Case {
    int failingWrite;  // 0: none fails
    size_t pieces;
  };
  for (const Case& c : {Case{0, 0}, Case{0, 1}, Case{0, 300}, Case{1, 50}, Case{3, 300}}) {
    SCOPED_TRACE("write " + std::to_string(c.failingWrite) + " fails, " + std::to_string(c.pieces) +
                 " pieces");
    test::TempDir dir;
    test::FaultyDataFolder folder(dir.path());
    const std::filesystem::path target = dir.path() / "rides.csv";
    { std::ofstream(target, std::ios::binary) << "the old file"; }
    if (c.failingWrite > 0) folder.FailCall(test::FolderCall::Write, c.failingWrite, ENOSPC);
    AtomicFileWriter file;
    ASSERT_TRUE(file.Begin(folder, target, LinkReach::kAnywhere));
    std::string expected;
    SystemStatus written;
    {
      OverlappedFileWrites writes(file);
      for (size_t n = 1; n <= c.pieces; ++n) {
        writes.Write(Piece(n * 97));
        expected += Piece(n * 97);
      }
      written = writes.Finish();
    }
    if (c.failingWrite == 0) {
      ASSERT_TRUE(written);
      ASSERT_TRUE(file.Commit());
      EXPECT_TRUE(ReadBytes(target) == expected);
    } else {
      ASSERT_FALSE(written);
      EXPECT_EQ(written.error().number, ENOSPC);
      EXPECT_EQ(WriteCalls(folder), static_cast<size_t>(c.failingWrite));
      EXPECT_EQ(ReadBytes(target), "the old file");
    }
    EXPECT_EQ(FilesIn(dir.path()), 1U) << "a new file was left beside the old";
  }
}

TEST(OverlappedFileWrites, AMakingThatFailsLeavesTheOldFileAndNoNewOne) {
  test::TempDir dir;
  test::FaultyDataFolder folder(dir.path());
  const std::filesystem::path target = dir.path() / "rides.csv";
  { std::ofstream(target, std::ios::binary) << "the old file"; }
  EXPECT_THROW(
      {
        AtomicFileWriter file;
        ASSERT_TRUE(file.Begin(folder, target, LinkReach::kAnywhere));
        OverlappedFileWrites writes(file);
        for (size_t n = 1; n <= 100; ++n) writes.Write(Piece(n * 1000));
        throw std::runtime_error("the ride file failed on the way");
      },
      std::runtime_error);
  EXPECT_EQ(ReadBytes(target), "the old file");
  EXPECT_EQ(FilesIn(dir.path()), 1U);
}

}  // namespace
}  // namespace spokepad
