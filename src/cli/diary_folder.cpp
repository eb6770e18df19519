#include "cli/diary_folder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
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

// The pieces are cut by size alone, so a record may be split between two of them. The buffer is
// refilled for each read, so take must not keep the view it is given.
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
      // A signal interrupted the read before it gave any bytes, so it is simply tried again.
      if (n.error().number == EINTR) continue;
      (void)folder.Close(file.fd);
      RaiseFailedCall(n.error(), FileAccess::Reading, path->string());
    }
    if (*n == 0) break;
    // take may throw; the file is closed before the exception goes on to the caller.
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

bool ReadDiaryRideRuns(DataFolder& folder,
                       const std::function<void(std::span<const RideRecord>)>& take) {
  // The run keeps its room from piece to piece, and the records are copied
  // into it: none is added one by one, and the room is set up only once.
  std::vector<RideRecord> run;
  std::array<char, kRideRecordSize> split{};
  size_t splitBytes = 0;
  const bool found = ReadDiaryRideFileInPieces(folder, [&](std::string_view piece) {
    size_t count = 0;
    const auto roomFor = [&run](size_t rides) {
      if (run.size() < rides) run.resize(rides);
    };
    if (splitBytes > 0) {
      const size_t more = std::min(piece.size(), kRideRecordSize - splitBytes);
      std::copy_n(piece.data(), more, split.data() + splitBytes);
      splitBytes += more;
      piece.remove_prefix(more);
      if (splitBytes < kRideRecordSize) return;
      roomFor(1);
      run[count++] = RideRecordAt(split.data());
      splitBytes = 0;
    }
    const size_t whole = piece.size() / kRideRecordSize;
    roomFor(count + whole);
    if constexpr (kRecordIsItsBytes) {
      if (whole > 0)
        std::memcpy(static_cast<void*>(run.data() + count), piece.data(), whole * kRideRecordSize);
    } else {
      for (size_t i = 0; i < whole; ++i)
        run[count + i] = RideRecordAt(piece.data() + i * kRideRecordSize);
    }
    count += whole;
    splitBytes = piece.size() - whole * kRideRecordSize;
    std::copy_n(piece.data() + whole * kRideRecordSize, splitBytes, split.data());
    take(std::span<const RideRecord>(run.data(), count));
  });
  if (splitBytes != 0) RaiseRuntimeError(rte::kDiskRead, "LoadRideTable");
  return found;
}

void RefuseShortRideRecord(DataFolder& folder) {
  std::optional<std::filesystem::path> path = FindDataFile(folder, kRideFileName);
  if (!path) return;
  // A file that cannot be looked at is refused by the read that follows.
  const SystemResult<struct stat> status = folder.Status(*path, true);
  if (status && status->st_size % static_cast<off_t>(kRideRecordSize) != 0)
    RaiseRuntimeError(rte::kDiskRead, "LoadRideTable");
}

size_t DiaryRideFileCapacity(DataFolder& folder) {
  std::optional<std::filesystem::path> path = FindDataFile(folder, kRideFileName);
  if (!path) return 0;
  const SystemResult<struct stat> status = folder.Status(*path, true);
  if (!status || status->st_size < 0) return 0;
  return static_cast<size_t>(status->st_size) / kRideRecordSize;
}

}  // namespace spokepad
