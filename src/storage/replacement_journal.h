// The journal of a replacement of several files: for each file the path it
// replaces, the new file waiting beside it, the second name of the old file
// (empty when there was none) and the size and checksum of the new bytes, so
// that a start-up can tell a file already replaced from one still old.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spokepad {

// The journal's name in the data folder. It is there only while files are
// being replaced, or after a kill until the next start; its temporary file is
// named like any other (".SPOKEPAD.JNL.ab12Cd").
inline constexpr std::string_view kReplacementJournalName = "SPOKEPAD.JNL";

// How the checksum of the new bytes was made. Journals of the first version
// hold the byte-at-a-time one; from the second on, the one that takes eight
// bytes at a step, which a large ride file's save no longer waits for.
enum class JournalChecksum { kByteAtATime, kWordAtATime };

struct JournalEntry {
  std::filesystem::path target;
  std::filesystem::path newFile;
  std::filesystem::path oldFile;  // empty: the target did not exist
  uint64_t newSize = 0;
  uint64_t newChecksum = 0;
  JournalChecksum checksumKind = JournalChecksum::kWordAtATime;
};

// A journal of ours holds a few hundred bytes; a larger file of its name is
// not one.
inline constexpr uint64_t kMaxJournalSize = uint64_t{64} * 1024;

// A name of a file in a folder: not empty, no folder in it ("/", "." or
// ".."), no NUL, and no longer than a file name may be.
bool IsPlainName(std::string_view name);

// The checksum a new journal holds, enough to tell the new file from the
// old one: four lanes of eight bytes at a step, each multiplied and mixed,
// then the lanes and the length folded together.
uint64_t ContentChecksum(std::string_view bytes);
// FNV-1a over the bytes, one at a time: the checksum of the first version's
// journals, still read so that a save killed before an update is finished.
uint64_t ByteAtATimeChecksum(std::string_view bytes);
// The checksum of either kind.
uint64_t ChecksumOf(JournalChecksum kind, std::string_view bytes);

// A journal of the current version; its entries' checksums are taken to be
// ContentChecksum's (their checksumKind is not written).
std::string EncodeJournal(const std::vector<JournalEntry>& entries);
// nullopt for anything but a whole journal as EncodeJournal writes it, or as
// the first version wrote it (its entries then say kByteAtATime).
std::optional<std::vector<JournalEntry>> DecodeJournal(std::string_view bytes);

}  // namespace spokepad
