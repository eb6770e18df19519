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

}  // namespace

bool CommitImport(DataFolder& folder, const ImportLists& lists, const RideTable& rides,
                  CommandStreams streams) {
  FileReplacement replacement(folder);
  std::vector<std::string> listBytes;
  std::vector<std::pair<std::string_view, std::string_view>> files;
  listBytes.reserve(4);
  for (size_t i = 0; i < 4; ++i) {
    if (lists.lists[i].grew()) {
      listBytes.push_back(EncodeNames(lists.lists[i].names()));
      files.emplace_back(NameListFileName(kListKinds[i]), listBytes.back());
    }
  }
  // The ride file straight from the table: a large diary is not copied to
  // be saved.
  std::string encodedRides;
  files.emplace_back(kRideFileName, RideFileBytes(rides, encodedRides));
  for (const auto& [name, bytes] : files) {
    const std::filesystem::path target = TargetOf(folder, name);
    if (auto added = replacement.Add(target, bytes); !added) {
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

std::string ImportSummary(size_t added, size_t doubles) {
  std::string text = std::to_string(added) + (added == 1 ? " ride imported" : " rides imported");
  if (doubles > 0) text += ", " + std::to_string(doubles) + " already in the diary";
  return text;
}

}  // namespace spokepad
