// Journals of the first version (the byte-at-a-time checksum) beside those
// of today: a save killed before an update is still finished, and the
// checksum of eight bytes at a step tells apart what it must.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "linux/posix_data_folder.h"
#include "storage/file_replacement.h"
#include "storage/replacement_journal.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The folder a killed import left: the new list already in place, the new
// ride file waiting beside the old one, each old file under its second name.
TEST(FirstVersionJournal, AKilledSaveIsFinished) {
  test::TempDir dir;
  const fs::path fixture = SPOKEPAD_FIRST_JOURNAL_FOLDER;
  fs::copy(fixture, dir.path());
  const std::string newRides = Slurp(fixture / ".RIDEDATA.SP.nEw000");
  const std::string newList = Slurp(fixture / "BICYCLES.SP");
  ASSERT_EQ(Slurp(fixture / "SPOKEPAD.JNL").rfind("SPOKEPAD replacement journal 1\n", 0), 0u);

  PosixDataFolder folder(dir.path());
  RecoverInterruptedReplacement(folder, {"BICYCLES.SP", "RIDEDATA.SP"});
  EXPECT_EQ(Slurp(dir.path() / "RIDEDATA.SP"), newRides);
  EXPECT_EQ(Slurp(dir.path() / "BICYCLES.SP"), newList);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"BICYCLES.SP", "RIDEDATA.SP"}));
}

TEST(FirstVersionJournal, ItsEntriesKeepTheByteAtATimeChecksum) {
  const std::string first = Slurp(fs::path(SPOKEPAD_FIRST_JOURNAL_FOLDER) / "SPOKEPAD.JNL");
  const auto entries = DecodeJournal(first);
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 2u);
  const std::string newList = Slurp(fs::path(SPOKEPAD_FIRST_JOURNAL_FOLDER) / "BICYCLES.SP");
  EXPECT_EQ((*entries)[0].checksumKind, JournalChecksum::kByteAtATime);
  EXPECT_EQ((*entries)[0].newChecksum, ByteAtATimeChecksum(newList));
  EXPECT_NE(ContentChecksum(newList), ByteAtATimeChecksum(newList));

  // Written again it is of today's version, with today's checksum.
  const std::string again = EncodeJournal(
      {{"BICYCLES.SP", ".BICYCLES.SP.nEw000", "", newList.size(), ContentChecksum(newList)}});
  EXPECT_EQ(again.rfind("SPOKEPAD replacement journal 2\n", 0), 0u);
  const auto decoded = DecodeJournal(again);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ((*decoded)[0].checksumKind, JournalChecksum::kWordAtATime);
  EXPECT_FALSE(DecodeJournal("SPOKEPAD replacement journal 3\n" + again.substr(31)).has_value());
}

// Lengths around the lanes' 32 bytes and the words' 8, trailing zeros that
// the padding must not hide, one bit changed anywhere, bytes swapped.
TEST(ContentChecksum, TellsApartFilesThatDifferAnywhere) {
  std::set<uint64_t> seen;
  std::vector<std::string> files = {"", std::string(1, '\0'), std::string(2, '\0'),
                                    std::string(8, '\0'), std::string(9, '\0')};
  for (size_t size : {1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 200}) {
    std::string bytes(size, 'a');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    files.push_back(bytes);
    for (size_t at : {size_t{0}, size / 2, size - 1}) {
      std::string flipped = bytes;
      flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
      files.push_back(flipped);
    }
    if (size >= 2) {
      std::string swapped = bytes;
      std::swap(swapped[0], swapped[size - 1]);
      files.push_back(swapped);
    }
  }
  std::set<std::string> distinct(files.begin(), files.end());
  for (const std::string& file : distinct) seen.insert(ContentChecksum(file));
  EXPECT_EQ(seen.size(), distinct.size());
}

}  // namespace
}  // namespace spokepad
