#include "cli/diary_folder.h"

#include <cerrno>
#include <vector>

#include "platform/runtime_error.h"
#include "rides/ride_file.h"
#include "storage/data_file_reading.h"
#include "storage/data_files.h"

namespace spokepad {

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

bool ReadDiaryRideFileInPieces(DataFolder& folder,
                               const std::function<void(std::string_view)>& take) {
  std::optional<std::filesystem::path> path = FindDataFile(folder, kRideFileName);
  if (!path) return false;
  const OpenDataFile file = ValueOrRaise(OpenDataFileForReading(folder, *path, kNoSizeLimit),
                                         FileAccess::Reading, path->string());
  // Large enough that the reads cost little, small enough to stay in the
  // processor's cache while they are taken.
  constexpr size_t kPieceSize = size_t{1} << 17;
  std::vector<char> piece(kPieceSize);
  for (;;) {
    SystemResult<size_t> n = folder.Read(file.fd, piece.data(), piece.size());
    if (!n) {
      if (n.error().number == EINTR) continue;
      (void)folder.Close(file.fd);
      RaiseFailedCall(n.error(), FileAccess::Reading, path->string());
    }
    if (*n == 0) break;
    try {
      take(std::string_view(piece.data(), *n));
    } catch (...) {
      (void)folder.Close(file.fd);
      throw;
    }
  }
  // Every byte has been taken: a failing close of a file only read loses
  // nothing.
  (void)folder.Close(file.fd);
  return true;
}

}  // namespace spokepad
