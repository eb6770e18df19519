#include "cli/diary_folder.h"

#include "platform/data_files.h"
#include "platform/runtime_error.h"
#include "rides/ride_file.h"

namespace spokepad {

namespace {

std::optional<std::string> ReadDataFile(DataFolder& folder, std::string_view name,
                                        uint64_t maxSize) {
  std::optional<std::filesystem::path> path = FindDataFile(folder, name);
  if (!path) return std::nullopt;
  std::optional<std::string> bytes = ReadWholeFile(folder, *path, maxSize);
  if (!bytes) RaiseRuntimeError(rte::kAccessDenied, path->string());
  return bytes;
}

}  // namespace

RideTable ReadDiaryRides(DataFolder& folder) {
  std::optional<std::filesystem::path> path = FindDataFile(folder, kRideFileName);
  if (!path) return {};
  OpenedRideFile file;
  file.name = path->string();
  file.fd = OpenDataFileForReading(folder, *path, kNoSizeLimit, file.size);
  if (!file.fd) RaiseRuntimeError(rte::kAccessDenied, file.name);
  // Read straight into the table: a large diary is not held twice.
  return ReadOpenedRideFile(folder, file);
}

std::optional<std::string> ReadDiaryRideFile(DataFolder& folder) {
  return ReadDataFile(folder, kRideFileName, kNoSizeLimit);
}

std::optional<std::vector<std::string>> ReadDiaryNames(DataFolder& folder, ListKind kind) {
  std::optional<std::string> bytes = ReadDataFile(folder, NameListFileName(kind), kMaxTextFileSize);
  if (!bytes) return std::nullopt;
  NameList list = ParseNameList(*bytes, "");
  list.entries.pop_back();  // the trailing entry
  return list.entries;
}

std::string_view NameAtPosition(const std::optional<std::vector<std::string>>& names,
                                int position) {
  if (!names || position < 1 || position > static_cast<int>(names->size())) return {};
  return (*names)[static_cast<size_t>(position - 1)];
}

}  // namespace spokepad
