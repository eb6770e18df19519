// A long output written on a thread of its own, its pieces copied or its
// filled buffers taken whole: the file holds every piece in order; a write
// that fails is the answer of Finish, with no write after it; an output whose
// making fails leaves the old file as it was and no new file beside it; and
// the buffers taken whole go round, two of them, with no byte copied.
#include "cli/overlapped_file_writes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// How the pieces are handed on: copied from the maker's own bytes, or in
// the maker's buffer, taken whole.
enum class Way { kCopied, kTaken };

struct Outcome {
  SystemStatus written;  // what Finish said
  bool committed = false;
  std::string expected;    // every piece handed on, in order
  size_t buffersSeen = 0;  // the buffers the maker filled, when taken
};

// Piece n filled into the maker's buffer and handed on whole; the buffer
// handed back is the one filled next, and it is to be of the same size.
void TakePieces(OverlappedFileWrites& writes, size_t pieces, size_t step, Outcome& outcome) {
  std::vector<char> buffer(std::max<size_t>(pieces * step, 1));
  const size_t size = buffer.size();
  std::set<const char*> seen;
  for (size_t n = 1; n <= pieces; ++n) {
    seen.insert(buffer.data());
    const std::string piece = Piece(n * step);
    std::copy(piece.begin(), piece.end(), buffer.begin());
    writes.Take(buffer, piece.size());
    ASSERT_EQ(buffer.size(), size);
  }
  outcome.buffersSeen = seen.size();
}

// Hands `pieces` pieces to the writes and commits the file if they say all
// of it was written.
Outcome WritePieces(DataFolder& folder, const std::filesystem::path& target, size_t pieces,
                    size_t step, Way way) {
  Outcome outcome;
  AtomicFileWriter file;
  if (!file.Begin(folder, target, LinkReach::kAnywhere)) return outcome;
  {
    OverlappedFileWrites writes(file);
    if (way == Way::kTaken) TakePieces(writes, pieces, step, outcome);
    for (size_t n = 1; n <= pieces; ++n) {
      if (way == Way::kCopied) writes.Write(Piece(n * step));
      outcome.expected += Piece(n * step);
    }
    outcome.written = writes.Finish();
  }
  if (outcome.written) outcome.committed = static_cast<bool>(file.Commit());
  return outcome;
}

// What one case left: the answer, the file's bytes, the writes made.
struct Seen {
  int err = 0;
  bool committed = false;
  std::string bytes;
  size_t writes = 0;
  size_t files = 0;
  size_t buffersSeen = 0;
};

Seen RunCase(int failingWrite, size_t pieces, std::string& expected, size_t step = 97,
             Way way = Way::kCopied) {
  test::TempDir dir;
  test::FaultyDataFolder folder(dir.path());
  const std::filesystem::path target = dir.path() / "rides.csv";
  { std::ofstream(target, std::ios::binary) << "the old file"; }
  if (failingWrite > 0) folder.FailCall(test::FolderCall::Write, failingWrite, ENOSPC);
  const Outcome outcome = WritePieces(folder, target, pieces, step, way);
  expected = outcome.expected;
  return {ErrnoOf(outcome.written), outcome.committed,   ReadBytes(target),
          WriteCalls(folder),       FilesIn(dir.path()), outcome.buffersSeen};
}

// Every piece in the file, in order: a short one in a write of its own, a
// long one in parts.
TEST(OverlappedFileWrites, WritesEveryPieceInOrder) {
  struct Case {
    size_t pieces;
    size_t step;    // piece n has n times this many bytes
    size_t writes;  // the writes made
  };
  constexpr size_t kKiB = 1024;
  for (const Case& c : {Case{0, 97, 0}, Case{1, 97, 1}, Case{300, 97, 300}, Case{3, 512 * kKiB, 6},
                        Case{2, 700 * kKiB, 2 + 3}}) {
    SCOPED_TRACE(std::to_string(c.pieces) + " pieces of steps of " + std::to_string(c.step));
    std::string expected;
    const Seen seen = RunCase(0, c.pieces, expected, c.step);
    EXPECT_EQ(seen.err, 0);
    EXPECT_TRUE(seen.committed);
    EXPECT_TRUE(seen.bytes == expected);
    EXPECT_EQ(seen.writes, c.writes);
    EXPECT_EQ(seen.files, 1U);
  }
}

// The first write that fails is the answer, nothing is written after it, and
// the old file stays with no new one beside it.
TEST(OverlappedFileWrites, StopsAtTheFirstWriteThatFails) {
  for (const int failing : {1, 3, 299}) {
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    std::string expected;
    const Seen seen = RunCase(failing, 300, expected);
    EXPECT_EQ(seen.err, ENOSPC);
    EXPECT_FALSE(seen.committed);
    EXPECT_EQ(seen.bytes, "the old file");
    EXPECT_EQ(seen.writes, static_cast<size_t>(failing));
    EXPECT_EQ(seen.files, 1U) << "a new file was left beside the old";
  }
}

// Pieces queued, then the making fails: the writes are dropped and the new
// file abandoned as the error passes.
void WriteThenFail(DataFolder& folder, const std::filesystem::path& target) {
  AtomicFileWriter file;
  if (!file.Begin(folder, target, LinkReach::kAnywhere)) return;
  OverlappedFileWrites writes(file);
  for (size_t n = 1; n <= 100; ++n) writes.Write(Piece(n * 1000));
  throw std::runtime_error("the ride file failed on the way");
}

TEST(OverlappedFileWrites, AMakingThatFailsLeavesTheOldFileAndNoNewOne) {
  test::TempDir dir;
  test::FaultyDataFolder folder(dir.path());
  const std::filesystem::path target = dir.path() / "rides.csv";
  { std::ofstream(target, std::ios::binary) << "the old file"; }
  EXPECT_THROW(WriteThenFail(folder, target), std::runtime_error);
  EXPECT_EQ(ReadBytes(target), "the old file");
  EXPECT_EQ(FilesIn(dir.path()), 1U);
}

// Buffers taken whole: every one in the file, in order, each in a write of
// its own however long; the maker fills two buffers by turns, whatever the
// number of pieces, so that the output costs one buffer more than its own.
TEST(OverlappedFileWrites, TakesFilledBuffersWholeInOrder) {
  struct Case {
    size_t pieces;
    size_t step;
    size_t buffers;  // the buffers the maker filled
  };
  constexpr size_t kKiB = 1024;
  for (const Case& c : {Case{0, 97, 0}, Case{1, 97, 1}, Case{300, 97, 2}, Case{3, 700 * kKiB, 2}}) {
    SCOPED_TRACE(std::to_string(c.pieces) + " buffers of steps of " + std::to_string(c.step));
    std::string expected;
    const Seen seen = RunCase(0, c.pieces, expected, c.step, Way::kTaken);
    EXPECT_EQ(seen.err, 0);
    EXPECT_TRUE(seen.committed);
    EXPECT_TRUE(seen.bytes == expected);
    EXPECT_EQ(seen.writes, c.pieces);
    EXPECT_EQ(seen.files, 1U);
    EXPECT_EQ(seen.buffersSeen, c.buffers);
  }
}

// A write that fails stops the buffers taken after it as it stops copied
// pieces: the first failure is the answer, and the old file stays alone.
TEST(OverlappedFileWrites, StopsTakingAtTheFirstWriteThatFails) {
  for (const int failing : {1, 3, 300}) {
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    std::string expected;
    const Seen seen = RunCase(failing, 300, expected, 97, Way::kTaken);
    EXPECT_EQ(seen.err, ENOSPC);
    EXPECT_FALSE(seen.committed);
    EXPECT_EQ(seen.bytes, "the old file");
    EXPECT_EQ(seen.writes, static_cast<size_t>(failing));
    EXPECT_EQ(seen.files, 1U) << "a new file was left beside the old";
  }
}

// Each buffer, once written, is started on its way to disk by the writing
// thread, so that the closing fsync finds little left: once Finish answers, every
// byte has been started, in order, each once.
class WriteBackRecorder : public test::FaultyDataFolder {
 public:
  using FaultyDataFolder::FaultyDataFolder;
  void StartWriteBack(int fd, off_t offset, off_t length) override {
    started.emplace_back(offset, length);
    FaultyDataFolder::StartWriteBack(fd, offset, length);
  }
  std::vector<std::pair<off_t, off_t>> started;
};

TEST(OverlappedFileWrites, StartsEachBufferOnItsWayToDiskOnceWritten) {
  for (const Way way : {Way::kCopied, Way::kTaken}) {
    test::TempDir dir;
    WriteBackRecorder folder(dir.path());
    const Outcome outcome = WritePieces(folder, dir.path() / "rides.csv", 40, 1000, way);
    ASSERT_TRUE(outcome.committed);
    EXPECT_EQ(folder.started.size(), 40U);
    off_t next = 0;
    for (const auto& [offset, length] : folder.started) {
      EXPECT_EQ(offset, next);
      next = offset + length;
    }
    EXPECT_EQ(next, static_cast<off_t>(outcome.expected.size()));
  }
}

void TakeThenFail(DataFolder& folder, const std::filesystem::path& target) {
  AtomicFileWriter file;
  if (!file.Begin(folder, target, LinkReach::kAnywhere)) return;
  OverlappedFileWrites writes(file);
  std::vector<char> buffer(100 * 1000);
  for (size_t n = 1; n <= 100; ++n) {
    std::fill(buffer.begin(), buffer.end(), static_cast<char>('a' + n % 26));
    writes.Take(buffer, n * 1000);
  }
  throw std::runtime_error("the ride file failed on the way");
}

TEST(OverlappedFileWrites, AMakingThatFailsAfterTakingLeavesTheOldFileAndNoNewOne) {
  test::TempDir dir;
  test::FaultyDataFolder folder(dir.path());
  const std::filesystem::path target = dir.path() / "rides.csv";
  { std::ofstream(target, std::ios::binary) << "the old file"; }
  EXPECT_THROW(TakeThenFail(folder, target), std::runtime_error);
  EXPECT_EQ(ReadBytes(target), "the old file");
  EXPECT_EQ(FilesIn(dir.path()), 1U);
}

}  // namespace
}  // namespace spokepad
