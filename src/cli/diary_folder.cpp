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
  return ValueOrRaise(ReadWholeFile(folder, *path, maxSize), FileAccess::Reading, path->string());
}

}  // namespace

RideTable ReadDiaryRides(DataFolder& folder) {
  std::optional<std::filesystem::path> path = FindDataFile(folder, kRideFileName);
  if (!path) return {};
  OpenedRideFile file;
  file.name = path->string();
  const OpenDataFile opened = ValueOrRaise(OpenDataFileForReading(folder, *path, kNoSizeLimit),
                                           FileAccess::Reading, file.name);
  file.fd = opened.fd;
  file.size = opened.size;
  // Read straight into the table: a large diary is not held twice.
  return ReadOpenedRideFile(folder, file);
}

std::optional<std::string> ReadDiaryRideFile(DataFolder& folder) {
  return ReadDataFile(folder, kRideFileName, kNoSizeLimit);
}

std::optional<std::vector<std::string>> ReadDiaryNames(DataFolder& folder, ListKind kind) {
  std::optional<std::string> bytes = ReadDataFile(folder, NameListFileName(kind), kMaxTextFileSize);
  if (!bytes) return std::nullopt;
  return ParseNames(*bytes);
}

std::string_view NameAtPosition(const std::optional<std::vector<std::string>>& names,
                                int position) {
  if (!names || position < 1 || position > static_cast<int>(names->size())) return {};
  return (*names)[static_cast<size_t>(position - 1)];
}

}  // namespace spokepad
