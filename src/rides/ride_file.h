// RIDEDATA.SP: the ride records back to back, 22 bytes each, no header. The
// table in ctx.rides is loaded from it and written back to it whole.
#pragma once
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "rides/ride_context.h"
#include "rides/ride_table.h"
#include "storage/file_replacement.h"

namespace spokepad {

// The spelling used for a new ride file; an existing file of any spelling is used.
inline constexpr std::string_view kRideFileName = "RIDEDATA.SP";

// The problem boxes of a ride file that cannot be opened: one message, worded
// as each screen has always shown it. Riders know them by these words, and
// the boxes are the only place they see which screen is stuck.
// The entry form's save.
inline constexpr std::string_view kFormCannotSaveRides =
    "can't open file RIDEDATA.SP for output - disk write protected";
// The save of a delete and of the list editor, in lower case.
inline constexpr std::string_view kCannotSaveRides =
    "can't open ridedata.sp for output - disk write protected";
// Every load, shorter: it reads, so it says nothing of output.
inline constexpr std::string_view kCannotLoadRides = "can't open Ridedata.SP";

// Reads the ride file into ctx.rides (an empty table when there is none). A
// file that cannot be opened for reading and writing brings up the problem
// box until it can. A last record shorter than 22 bytes is run-time error 100.
void LoadRideTable(RideContext& ctx);

// Loading in two halves, for the start-up, where the reading goes on while
// the title waits for its key. The first half is LoadRideTable up to the open
// file, on the caller's thread: the problem box until the file opens, and the
// run-time error 100 for a file whose size is no whole number of records. The
// second reads and decodes it on a thread of its own; nothing else may use
// the data folder until the rides are taken.
struct OpenedRideFile {
  std::optional<int> fd;  // none without a ride file
  uint64_t size = 0;
  std::string name;  // for the messages of a failing read
};
OpenedRideFile OpenRideFileForLoading(RideContext& ctx);
std::future<RideTable> StartReadingRideFile(DataFolder& folder, const OpenedRideFile& file);
// The reading itself, on the caller's thread; it closes the file. A read
// error is the run-time error its errno maps to, and a file that is no whole
// number of records when read run-time error 100.
RideTable ReadOpenedRideFile(DataFolder& folder, const OpenedRideFile& file);
// Waits for the reading and puts its rides in ctx.rides; a failure of the
// reading (a read error, a file cut short meanwhile) is raised here.
void TakeLoadedRides(RideContext& ctx, std::future<RideTable>& reading);

// The same reading without the problem box: a ride file that exists but
// cannot be opened is the run-time error.
void ReadRideTableOrStop(RideContext& ctx);

// Rewrites the ride file from the table, every ride in table order. While the
// file cannot be created, shows the problem box with `problemText` and tries
// again. The old file stays whole until the new one is complete on disk.
void SaveRideTable(RideContext& ctx, std::string_view problemText);

// Adds the ride file, written from the table as SaveRideTable writes it, to a
// replacement of several files (the problem box with `problemText` while it
// cannot be created). The file changes only when the replacement commits.
void AddRideFile(RideContext& ctx, FileReplacement& replacement, std::string_view problemText);

// Shows the wait screen and sorts the table by month and day; rides of the
// same date keep their order.
void SortRides(RideContext& ctx);

// Sets every slot to the empty record (22 zero bytes); the ride count stays.
void ClearRideTable(RideContext& ctx);

// The file's bytes for a table: every ride, in table order.
std::string EncodeRideFile(const RideTable& table);
// The same bytes without a copy where the table's records are the file's
// bytes (valid while the table is unchanged); elsewhere encoded into
// `encoded`, which the view then shows. A save of a large diary so holds no
// second copy of it.
std::string_view RideFileBytes(const RideTable& table, std::string& encoded);
// The table held in a file's bytes; a short last record is run-time error 100.
RideTable DecodeRideFile(std::string_view bytes);
// The order of the sort without its screen.
void SortRidesByDate(RideTable& table);
// What rides are sorted by: month x 100 + day (1 March 301, 29 February 229).
int DateKey(const RideRecord& ride);

}  // namespace spokepad
