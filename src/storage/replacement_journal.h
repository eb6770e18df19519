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

struct JournalEntry {
  std::filesystem::path target;
  std::filesystem::path newFile;
  std::filesystem::path oldFile;  // empty: the target did not exist
  uint64_t newSize = 0;
  uint64_t newChecksum = 0;
};

// A journal of ours holds a few hundred bytes; a larger file of its name is
// not one.
inline constexpr uint64_t kMaxJournalSize = uint64_t{64} * 1024;

// A name of a file in a folder: not empty, no folder in it ("/", "." or
// ".."), no NUL, and no longer than a file name may be.
bool IsPlainName(std::string_view name);

// FNV-1a over the bytes: enough to tell the new file from the old one.
uint64_t ContentChecksum(std::string_view bytes);

std::string EncodeJournal(const std::vector<JournalEntry>& entries);
// nullopt for anything but a whole journal as EncodeJournal writes it.
std::optional<std::vector<JournalEntry>> DecodeJournal(std::string_view bytes);

}  // namespace spokepad
