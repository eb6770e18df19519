// A large new file starts on its way to disk while it is written: every few
// MiB the bytes written so far are handed to the folder's write-back, in
// order and each once, all before the closing fsync, which stays; a small
// file is left to the fsync alone. The file's bytes are those written.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "storage/atomic_file_writer.h"
#include "support/faulty_data_folder.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

struct StartedRange {
  off_t offset;
  off_t length;
  size_t callsBefore;  // the folder calls made before it
};

class WriteBackRecorder : public test::FaultyDataFolder {
 public:
  using FaultyDataFolder::FaultyDataFolder;
  void StartWriteBack(int fd, off_t offset, off_t length) override {
    started.push_back({offset, length, calls.size()});
    FaultyDataFolder::StartWriteBack(fd, offset, length);
  }
  std::vector<StartedRange> started;
};

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
  return bytes;
}

TEST(AtomicWriteBack, StartsTheBytesWrittenInOrderBeforeTheSyncThatStays) {
  constexpr size_t kMiB = size_t{1} << 20;
  struct Case {
    size_t size;
    size_t piece;
    size_t ranges;  // the write-backs started
  };
  for (const Case& c :
       {Case{100000, 4096, 0}, Case{4 * kMiB - 1, kMiB, 0}, Case{10 * kMiB + 17, kMiB, 2},
        Case{9 * kMiB, 9 * kMiB, 1}, Case{20 * kMiB, 3 * kMiB + 5, 3}}) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes in pieces of " + std::to_string(c.piece));
    test::TempDir dir;
    WriteBackRecorder folder(dir.path());
    const std::string bytes = Bytes(c.size);
    AtomicFileWriter file;
    ASSERT_TRUE(file.Begin(folder, dir.path() / "RIDEDATA.SP"));
    for (size_t at = 0; at < bytes.size(); at += c.piece)
      ASSERT_TRUE(file.Write(std::string_view(bytes).substr(at, c.piece)));
    ASSERT_TRUE(file.Commit());

    ASSERT_EQ(folder.started.size(), c.ranges);
    off_t next = 0;
    for (const StartedRange& range : folder.started) {
      EXPECT_EQ(range.offset, next);
      EXPECT_GE(range.length, off_t{4} << 20);
      next = range.offset + range.length;
    }
    EXPECT_LE(next, static_cast<off_t>(c.size));
    const auto sync = std::find_if(folder.calls.begin(), folder.calls.end(), [](const auto& call) {
      return call.call == test::FolderCall::Sync;
    });
    ASSERT_NE(sync, folder.calls.end()) << "the new file was never synced";
    for (const StartedRange& range : folder.started)
      EXPECT_LE(range.callsBefore, static_cast<size_t>(sync - folder.calls.begin()));
    std::ifstream in(dir.path() / "RIDEDATA.SP", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == bytes);
  }
}

// Asked after each write, the write-back starts on exactly the bytes written
// since it last started, every few MiB or asked, each byte once and in
// order; asked with nothing new written, it starts nothing.
TEST(AtomicWriteBack, StartsWhatIsWrittenWhenAskedEachByteOnce) {
  constexpr size_t kKiB = 1024;
  struct Case {
    size_t size;
    size_t piece;
    size_t ranges;
  };
  for (const Case& c : {Case{0, 4096, 0}, Case{100, 4096, 1}, Case{1000 * kKiB, 256 * kKiB, 4},
                        Case{9 * 1024 * kKiB, 9 * 1024 * kKiB, 1}}) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes in pieces of " + std::to_string(c.piece));
    test::TempDir dir;
    WriteBackRecorder folder(dir.path());
    const std::string bytes = Bytes(c.size);
    AtomicFileWriter file;
    ASSERT_TRUE(file.Begin(folder, dir.path() / "rides.csv", LinkReach::kAnywhere));
    for (size_t at = 0; at < bytes.size(); at += c.piece) {
      ASSERT_TRUE(file.Write(std::string_view(bytes).substr(at, c.piece)));
      const size_t before = folder.started.size();
      file.StartWriteBackOfAllWritten();
      ASSERT_EQ(folder.started.back().offset + folder.started.back().length,
                static_cast<off_t>(std::min(at + c.piece, bytes.size())));
      file.StartWriteBackOfAllWritten();
      EXPECT_LE(folder.started.size(), before + 1) << "nothing new was started twice";
    }
    file.StartWriteBackOfAllWritten();
    ASSERT_TRUE(file.Commit());

    EXPECT_EQ(folder.started.size(), c.ranges);
    off_t next = 0;
    for (const StartedRange& range : folder.started) {
      EXPECT_EQ(range.offset, next);
      EXPECT_GT(range.length, 0);
      next = range.offset + range.length;
    }
    EXPECT_EQ(next, static_cast<off_t>(c.size));
    std::ifstream in(dir.path() / "rides.csv", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == bytes);
  }
}

}  // namespace
}  // namespace spokepad
