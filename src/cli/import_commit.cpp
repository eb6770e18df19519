#include "cli/import_commit.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/name_list.h"
#include "platform/runtime_error.h"
#include "platform/shown_text.h"
#include "rides/ride_file.h"
#include "storage/data_file_links.h"
#include "storage/data_files.h"
#include "storage/file_replacement.h"

namespace spokepad {

namespace {

// Where a data file is written: the existing file of any spelling, else the
// spelling given.
std::filesystem::path TargetOf(DataFolder& folder, std::string_view name) {
  std::optional<std::filesystem::path> existing = FindDataFile(folder, name);
  return existing ? *existing : folder.path() / std::string(name);
}

// The lists that grew and then the ride file, added by `addRideFile`, in
// one replacement.
template <typename AddRideFile>
bool CommitWith(DataFolder& folder, const ImportLists& lists, CommandStreams streams,
                AddRideFile addRideFile) {
  FileReplacement replacement(folder);
  for (size_t i = 0; i <= 4; ++i) {
    std::string listBytes;
    std::filesystem::path target;
    Result<void, FileReplacement::AddFailure> added;
    if (i < 4) {
      if (!lists.lists[i].grew()) continue;
      listBytes = EncodeNames(lists.lists[i].names());
      target = TargetOf(folder, NameListFileName(kListKinds[i]));
      added = replacement.Add(target, listBytes);
    } else {
      target = TargetOf(folder, kRideFileName);
      added = addRideFile(replacement, target);
    }
    if (!added) {
      // A write that fails once the file is there is the disk's failure, as
      // in the program: its run-time error.
      if (added.error().step == FileReplacement::AddFailure::Step::Write)
        RaiseFailedCall(added.error().error, FileAccess::Writing, "FileReplacement::Add");
      if (added.error().linkOutside) {
        streams.err << "spokepad: " << LinkOutsideLine(*added.error().linkOutside) << '\n';
        return false;
      }
      streams.err << "spokepad: cannot write " << ShownText(target.string()) << ": "
                  << std::strerror(added.error().error.number) << "; nothing was imported\n";
      return false;
    }
  }
  replacement.Commit();
  return true;
}

}  // namespace

bool CommitImport(DataFolder& folder, const ImportLists& lists, const RideTable& rides,
                  CommandStreams streams) {
  return CommitWith(folder, lists, streams,
                    [&rides](FileReplacement& replacement, const std::filesystem::path& target) {
                      // The ride file straight from the table: a large diary
                      // is not copied to be saved.
                      std::string encodedRides;
                      return replacement.Add(target, RideFileBytes(rides, encodedRides));
                    });
}

bool CommitAddedRides(DataFolder& folder, const ImportLists& lists, int presentFd,
                      size_t presentRides, const AddedRides& added, CommandStreams streams) {
  RideTable addedTable;
  addedTable.slots = added.rides;
  std::string encoded;
  const std::string_view records = RideFileBytes(addedTable, encoded);
  // The present rides between the added ones are copied; each added ride's
  // record is written, those that go in together in one piece.
  std::vector<FileReplacement::Piece> pieces;
  size_t copiedRides = 0;
  for (size_t i = 0; i < added.rides.size(); ++i) {
    const size_t before = added.presentBefore[i];
    if (before > copiedRides) {
      pieces.push_back({.bytes = {},
                        .from = static_cast<off_t>(copiedRides * kRideRecordSize),
                        .copied = (before - copiedRides) * kRideRecordSize});
      copiedRides = before;
    }
    const std::string_view record = records.substr(i * kRideRecordSize, kRideRecordSize);
    if (!pieces.empty() && pieces.back().copied == 0) {
      pieces.back().bytes = std::string_view(pieces.back().bytes.data(),
                                             pieces.back().bytes.size() + kRideRecordSize);
    } else {
      pieces.push_back({.bytes = record, .from = 0, .copied = 0});
    }
  }
  if (presentRides > copiedRides) {
    pieces.push_back({.bytes = {},
                      .from = static_cast<off_t>(copiedRides * kRideRecordSize),
                      .copied = (presentRides - copiedRides) * kRideRecordSize});
  }
  return CommitWith(folder, lists, streams,
                    [&](FileReplacement& replacement, const std::filesystem::path& target) {
                      return replacement.Add(target, presentFd, pieces);
                    });
}

std::string ImportSummary(size_t added, size_t doubles) {
  std::string text = std::to_string(added) + (added == 1 ? " ride imported" : " rides imported");
  if (doubles > 0) text += ", " + std::to_string(doubles) + " already in the diary";
  return text;
}

}  // namespace spokepad
