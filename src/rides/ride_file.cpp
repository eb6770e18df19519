#include "rides/ride_file.h"

#include <algorithm>
#include <optional>

#include "platform/data_files.h"
#include "platform/file_replacement.h"
#include "platform/pc_colour.h"
#include "platform/runtime_error.h"
#include "toolkit/file_helpers.h"
#include "toolkit/present.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

namespace fs = std::filesystem;

// The ride file is opened for reading and writing, so a read-only file is one
// that cannot be opened.
std::optional<std::string> OpenForReadAndWrite(DataFolder& folder, const fs::path& path) {
  if (IsReadOnlyFile(folder, path)) return std::nullopt;
  return ReadWholeFile(folder, path, kNoSizeLimit);
}

int DateKey(const RideRecord& ride) {
  return ride.month * 100 + ride.day;
}

}  // namespace

std::string EncodeRideFile(const RideTable& table, int leaveOut) {
  std::string bytes;
  bytes.reserve(table.slots.size() * kRideRecordSize);
  for (int i = 1; i <= table.rideCount(); ++i) {
    if (i == leaveOut) continue;
    auto record = table.Slot(i).ToBytes();
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

RideTable DecodeRideFile(std::string_view bytes) {
  if (bytes.size() % kRideRecordSize != 0) RaiseRuntimeError(rte::kDiskRead, "LoadRideTable");
  RideTable table;
  table.slots.reserve(bytes.size() / kRideRecordSize);
  for (size_t at = 0; at < bytes.size(); at += kRideRecordSize) {
    table.slots.push_back(
        RideRecord::FromBytes(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
  }
  return table;
}

void LoadRideTable(RideContext& ctx) {
  ctx.rides.slots.clear();
  std::optional<fs::path> path = FindDataFile(ctx.dataFolder, kRideFileName);
  if (!path) return;
  std::optional<std::string> bytes = OpenForReadAndWrite(ctx.dataFolder, *path);
  while (!bytes) {
    ShowProblemBox(ctx, "can't open Ridedata.SP");
    path = FindDataFile(ctx.dataFolder, "ridedata.sp");
    // Taking the file away is a fix too: the diary is then empty.
    if (!path) return;
    bytes = OpenForReadAndWrite(ctx.dataFolder, *path);
  }
  ctx.rides = DecodeRideFile(*bytes);
}

void ReadRideTableOrStop(RideContext& ctx) {
  ctx.rides.slots.clear();
  std::optional<fs::path> path = FindDataFile(ctx.dataFolder, kRideFileName);
  if (!path) return;
  std::optional<std::string> bytes = OpenForReadAndWrite(ctx.dataFolder, *path);
  if (!bytes) RaiseRuntimeError(rte::kAccessDenied, "ReadRideTable");
  ctx.rides = DecodeRideFile(*bytes);
}

void SaveRideTable(RideContext& ctx, int leaveOut, std::string_view problemText) {
  FileReplacement replacement(ctx.dataFolder);
  AddRideFile(ctx, replacement, leaveOut, problemText);
  replacement.Commit();
}

void AddRideFile(RideContext& ctx, FileReplacement& replacement, int leaveOut,
                 std::string_view problemText) {
  const std::string bytes = EncodeRideFile(ctx.rides, leaveOut);
  while (!replacement.Add(DataFilePath(ctx, kRideFileName), bytes)) {
    ShowProblemBox(ctx, problemText);
  }
}

void SortRidesByDate(RideTable& table) {
  // A stable sort orders the rides exactly as repeated full passes of
  // neighbour swaps on a strictly greater date would.
  std::stable_sort(
      table.slots.begin(), table.slots.end(),
      [](const RideRecord& a, const RideRecord& b) { return DateKey(a) < DateKey(b); });
}

void SortRides(RideContext& ctx) {
  FillArea(ctx, 1, 1, 80, 25, pc_colour::kWhite, pc_colour::kGreen, 178);
  DrawFilledBox(ctx, 10, 10, 70, 15, pc_colour::kWhite, pc_colour::kBlue, 1);
  WriteCentered(ctx, 13, pc_colour::kWhite, pc_colour::kRed, "Please Wait - Sorting Rides");
  PresentScreen(ctx);
  SortRidesByDate(ctx.rides);
}

void ClearRideTable(RideContext& ctx) {
  std::fill(ctx.rides.slots.begin(), ctx.rides.slots.end(), RideRecord{});
}

}  // namespace spokepad
