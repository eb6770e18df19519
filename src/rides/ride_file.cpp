#include "rides/ride_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/pc_colour_names.h"
#include "platform/runtime_error.h"
#include "storage/data_files.h"
#include "storage/file_replacement.h"
#include "toolkit/message_boxes.h"
#include "toolkit/present.h"
#include "toolkit/retrying_file_openers.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

namespace fs = std::filesystem;

// The ride file is opened for reading and writing, so a read-only file is one
// that cannot be opened.
SystemResult<std::string> OpenForReadAndWrite(DataFolder& folder, const fs::path& path) {
  if (IsReadOnlyFile(folder, path)) return SystemError{EACCES};
  return ReadWholeFile(folder, path, kNoSizeLimit);
}

// As OpenForReadAndWrite, but only opened: the caller reads it (its size in
// `size`) and closes it.
SystemResult<OpenDataFile> OpenForReadAndWriteNoRead(DataFolder& folder, const fs::path& path) {
  if (IsReadOnlyFile(folder, path)) return SystemError{EACCES};
  return OpenDataFileForReading(folder, path, kNoSizeLimit);
}

// In a diary that is read-only as a whole the ride file is only read: a file
// marked read-only there (as every file on a CD is) is no problem to fix.
SystemResult<OpenDataFile> OpenForReadingOnly(DataFolder& folder, const fs::path& path) {
  return OpenDataFileForReading(folder, path, kNoSizeLimit);
}

SystemResult<std::string> ReadWholeRideFile(DataFolder& folder, const fs::path& path) {
  return ReadWholeFile(folder, path, kNoSizeLimit);
}

// The ride file opened by `open` (one of the two above) with its path: the
// problem box until it opens, and none when there is no ride file or it was
// taken away meanwhile, which is a fix too: the diary is then empty.
template <typename T>
std::optional<std::pair<fs::path, T>> OpenRideFileRetrying(
    RideContext& ctx, SystemResult<T> (*open)(DataFolder&, const fs::path&)) {
  std::optional<fs::path> path = FindDataFile(ctx.dataFolder, kRideFileName);
  if (!path) return std::nullopt;
  SystemResult<T> opened = open(ctx.dataFolder, *path);
  while (!opened) {
    ShowProblemBox(ctx, kCannotLoadRides);
    path = FindDataFile(ctx.dataFolder, "ridedata.sp");
    if (!path) return std::nullopt;
    opened = open(ctx.dataFolder, *path);
  }
  return std::pair<fs::path, T>{*path, std::move(opened).value()};
}

// The table's records as the file holds them, where they are the file's
// bytes (kRecordIsItsBytes).
std::string_view RecordBytes(const RideTable& table) {
  return {reinterpret_cast<const char*>(table.slots.data()), table.slots.size() * kRideRecordSize};
}

}  // namespace

int DateKey(const RideRecord& ride) {
  return ride.month * 100 + ride.day;
}

std::string EncodeRideFile(const RideTable& table) {
  std::string bytes(table.slots.size() * kRideRecordSize, '\0');
  char* out = bytes.data();
  if constexpr (kRecordIsItsBytes) {
    const std::string_view records = RecordBytes(table);
    if (!records.empty()) std::memcpy(out, records.data(), records.size());
    return bytes;
  }
  for (const RideRecord& ride : table.slots) {
    const auto record = ride.ToBytes();
    std::memcpy(out, record.data(), record.size());
    out += record.size();
  }
  return bytes;
}

std::string_view RideFileBytes(const RideTable& table, std::string& encoded) {
  if constexpr (kRecordIsItsBytes) {
    return RecordBytes(table);
  } else {
    encoded = EncodeRideFile(table);
    return encoded;
  }
}

RideTable DecodeRideFile(std::string_view bytes) {
  if (bytes.size() % kRideRecordSize != 0) RaiseRuntimeError(rte::kDiskRead, "LoadRideTable");
  RideTable table;
  if constexpr (kRecordIsItsBytes) {
    table.slots.resize(bytes.size() / kRideRecordSize);
    if (!bytes.empty())
      std::memcpy(static_cast<void*>(table.slots.data()), bytes.data(), bytes.size());
    return table;
  }
  table.slots.reserve(bytes.size() / kRideRecordSize);
  for (size_t at = 0; at < bytes.size(); at += kRideRecordSize) {
    table.slots.push_back(
        RideRecord::FromBytes(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
  }
  return table;
}

OpenedRideFile OpenRideFileForLoading(RideContext& ctx) {
  OpenedRideFile file;
  auto opened =
      OpenRideFileRetrying(ctx, ctx.diaryReadOnly ? OpenForReadingOnly : OpenForReadAndWriteNoRead);
  if (!opened) return file;
  file.fd = opened->second.fd;
  file.size = opened->second.size;
  file.name = opened->first.string();
  if (file.size % kRideRecordSize != 0) {
    (void)ctx.dataFolder.Close(*file.fd);
    RaiseRuntimeError(rte::kDiskRead, "LoadRideTable");
  }
  return file;
}

RideTable ReadOpenedRideFile(DataFolder& folder, const OpenedRideFile& file) {
  if (!file.fd) return {};
  // Where the records are the file's bytes, the file is read straight into
  // the table (no second copy of a large diary); bytes past the size it had
  // when it was opened (it grew meanwhile) are read aside and added after.
  RideTable table;
  char* into = nullptr;
  size_t capacity = 0;
  if constexpr (kRecordIsItsBytes) {
    // Room for the rides a save most often adds (the form's one, an import
    // of a season), so that adding them does not move a large diary to a
    // table twice its size; the room is never touched until then, so it
    // costs no memory.
    constexpr size_t kRoomForNewRides = 4096;
    const auto count = static_cast<size_t>(file.size / kRideRecordSize);
    table.slots.reserve(count + kRoomForNewRides);
    table.slots.resize(count);
    into = reinterpret_cast<char*>(table.slots.data());
    capacity = table.slots.size() * kRideRecordSize;
  }
  size_t got = 0;
  std::string rest;
  char buffer[65536];
  for (;;) {
    const bool intoTable = got < capacity;
    const SystemResult<size_t> n = intoTable ? folder.Read(*file.fd, into + got, capacity - got)
                                             : folder.Read(*file.fd, buffer, sizeof buffer);
    if (!n) {
      if (n.error().number == EINTR) continue;
      (void)folder.Close(*file.fd);
      RaiseFailedCall(n.error(), FileAccess::Reading, file.name);
    }
    if (*n == 0) break;
    if (intoTable) {
      got += *n;
    } else {
      rest.append(buffer, *n);
    }
  }
  // Every byte is in hand: a failing close of a file only read loses nothing.
  (void)folder.Close(*file.fd);
  if ((got + rest.size()) % kRideRecordSize != 0)
    RaiseRuntimeError(rte::kDiskRead, "LoadRideTable");
  table.slots.resize(got / kRideRecordSize);  // a file that shrank meanwhile
  const RideTable more = DecodeRideFile(rest);
  table.slots.insert(table.slots.end(), more.slots.begin(), more.slots.end());
  return table;
}

std::future<RideTable> StartReadingRideFile(DataFolder& folder, const OpenedRideFile& file) {
  if (!file.fd) return std::async(std::launch::deferred, [] { return RideTable{}; });
  return std::async(std::launch::async,
                    [&folder, file] { return ReadOpenedRideFile(folder, file); });
}

void TakeLoadedRides(RideContext& ctx, std::future<RideTable>& reading) {
  ctx.rides = reading.get();
}

void LoadRideTable(RideContext& ctx) {
  ctx.rides.slots.clear();
  if (auto read =
          OpenRideFileRetrying(ctx, ctx.diaryReadOnly ? ReadWholeRideFile : OpenForReadAndWrite)) {
    ctx.rides = DecodeRideFile(read->second);
  }
}

void ReadRideTableOrStop(RideContext& ctx) {
  ctx.rides.slots.clear();
  std::optional<fs::path> path = FindDataFile(ctx.dataFolder, kRideFileName);
  if (!path) return;
  SystemResult<std::string> bytes = OpenForReadAndWrite(ctx.dataFolder, *path);
  if (!bytes) RaiseFailedCall(bytes.error(), FileAccess::Reading, "ReadRideTable");
  ctx.rides = DecodeRideFile(*bytes);
}

void SaveRideTable(RideContext& ctx, std::string_view problemText) {
  // One file is replaced by one rename: it needs none of the journal's
  // bookkeeping (a checksum of every byte, which a large diary would feel).
  AtomicFileWriter file;
  BeginDataFile(ctx, file, kRideFileName, problemText);
  // Written straight from the table where its records are the file's bytes:
  // a copy of a large diary would cost as much as writing it.
  if constexpr (kRecordIsItsBytes) {
    WriteAndCommitOrRaise(file, RecordBytes(ctx.rides));
  } else {
    WriteAndCommitOrRaise(file, EncodeRideFile(ctx.rides));
  }
}

void AddRideFile(RideContext& ctx, FileReplacement& replacement, std::string_view problemText) {
  std::string encoded;
  AddDataFile(ctx, replacement, kRideFileName, RideFileBytes(ctx.rides, encoded), problemText);
}

namespace {

bool EarlierDate(const RideRecord& a, const RideRecord& b) {
  return DateKey(a) < DateKey(b);
}

// Moves the ride at `out` to where a stable sort puts it, the others being
// in order: after the rides of an earlier date, and among those of its own
// date where it stood.
void MoveIntoPlace(std::vector<RideRecord>& slots, size_t out) {
  const auto begin = slots.begin();
  const auto at = begin + static_cast<std::ptrdiff_t>(out);
  const RideRecord& ride = *at;
  if (out > 0 && EarlierDate(ride, *(at - 1))) {
    // Earlier than its place: among the rides before it, after the last one
    // of an earlier or the same date.
    auto place = std::upper_bound(begin, at, ride, EarlierDate);
    std::rotate(place, at, at + 1);
  } else {
    // Later than its place: among the rides after it, before the first one
    // of its own date or a later one (those of its own date came after it).
    auto place = std::lower_bound(at + 1, slots.end(), ride, EarlierDate);
    std::rotate(at, at + 1, place);
  }
}

}  // namespace

void SortRidesByDate(RideTable& table) {
  // The order is a stable sort's, which orders the rides exactly as repeated
  // full passes of neighbour swaps on a strictly greater date would. A save
  // from the form finds the rides in order but the one it added or changed,
  // which then only moves to its place: the same order, at the cost of one
  // pass over a large diary instead of a sort.
  std::vector<RideRecord>& slots = table.slots;
  const auto begin = slots.begin();
  const auto firstOut = std::is_sorted_until(begin, slots.end(), EarlierDate);
  if (firstOut == slots.end()) return;
  // The rides before `firstOut` are in order, and it is earlier than the one
  // before it: one of those two is the ride out of place, if only one is.
  const size_t at = static_cast<size_t>(firstOut - begin);
  const size_t count = slots.size();
  const bool inOrderAfter = std::is_sorted(firstOut + 1, slots.end(), EarlierDate);
  // Whether the ride at `later` may follow the one at `earlier`.
  auto mayFollow = [&](size_t later, size_t earlier) {
    return !EarlierDate(slots[later], slots[earlier]);
  };
  if (inOrderAfter && (at + 1 == count || mayFollow(at + 1, at - 1))) {
    MoveIntoPlace(slots, at);  // earlier than its place
    return;
  }
  if (inOrderAfter && (at + 1 == count || mayFollow(at + 1, at)) &&
      (at < 2 || mayFollow(at, at - 2))) {
    MoveIntoPlace(slots, at - 1);  // later than its place
    return;
  }
  std::stable_sort(begin, slots.end(), EarlierDate);
}

void SortRides(RideContext& ctx) {
  FillArea(ctx, {1, 1, 80, 25}, {pc_colour::kWhite, pc_colour::kGreen}, PcGlyph::kDarkShade);
  DrawFilledBox(ctx, {10, 10, 70, 15}, {pc_colour::kWhite, pc_colour::kBlue}, FrameStyle::kSingle);
  WriteCentered(ctx, 13, {pc_colour::kWhite, pc_colour::kRed}, "Please Wait - Sorting Rides");
  PresentScreen(ctx);
  SortRidesByDate(ctx.rides);
}

void ClearRideTable(RideContext& ctx) {
  std::fill(ctx.rides.slots.begin(), ctx.rides.slots.end(), RideRecord{});
}

}  // namespace spokepad
