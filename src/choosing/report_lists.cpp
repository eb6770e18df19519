/*
 * Builds the lists the reports choose from: the months with the year last, and the bike file's
 * names with an entry for every bike after them. ReadReportBikeList looks for the file before it
 * calls ReadBikeFileEntries, which raises a run-time error when the file is missing.
 */
#include "choosing/report_lists.h"

#include <optional>

#include "lists/name_list.h"
#include "platform/runtime_error.h"
#include "storage/data_files.h"

namespace spokepad {

std::vector<std::string> TextReportTimeList() {
  return MonthEntries(YearEntry::Last, " ");
}

std::string_view ReportBikeList::PrintedName(int bike) const {
  // Positions count from 1: with two names in the file, 3 is still valid and gives "All Bikes",
  // while 0 and 4 give an empty name.
  if (!fileFound || bike < 1 || bike > allBikesIndex()) return {};
  return entries[static_cast<size_t>(bike - 1)];
}

std::vector<std::string> ReadBikeFileEntries(DataFolder& folder, std::string_view allBikesText) {
  std::optional<std::filesystem::path> path =
      FindDataFile(folder, NameListFileName(ListKind::Bike));
  if (!path) RaiseRuntimeError(rte::kFileNotFound, "ReadBikeFileEntries");
  const std::string bytes = ValueOrRaise(ReadWholeFile(folder, *path, kMaxTextFileSize),
                                         FileAccess::Reading, "ReadBikeFileEntries");
  std::vector<std::string> entries = ParseNames(bytes);
  entries.emplace_back(allBikesText);
  return entries;
}

ReportBikeList ReadReportBikeList(DataFolder& folder) {
  ReportBikeList list;
  if (FindDataFile(folder, NameListFileName(ListKind::Bike))) {
    list.fileFound = true;
    list.entries = ReadBikeFileEntries(folder, kAllBikes);
  } else {
    list.entries.emplace_back(kAllBikes);
  }
  return list;
}

}  // namespace spokepad
