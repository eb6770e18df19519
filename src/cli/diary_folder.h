// Reading a diary's data folder without a terminal: there is no problem box
// to wait in, so a data file that is there but cannot be read is the
// run-time error at once.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "rides/ride_table.h"

namespace spokepad {

// The rides of RIDEDATA.SP (any letter case) in file order; none without the
// file. A short last record is the run-time error 100, an unreadable file 5.
RideTable ReadDiaryRides(DataFolder& folder);
// The bytes of that file as they are, handed to `take` in pieces as they are
// read, for a command that needs no table and only one pass over them: a
// large diary is never held whole. False without the file.
bool ReadDiaryRideFileInPieces(DataFolder& folder,
                               const std::function<void(std::string_view)>& take);

// The rides of that file handed to `take` a run at a time as its pieces are
// read, each run the whole records read so far and not yet handed on (a
// record split between two pieces goes with the later run). A short last
// record is the run-time error 100, as for ReadDiaryRides, once the rides
// before it have been taken. False without the file.
bool ReadDiaryRideRuns(DataFolder& folder,
                       const std::function<void(std::span<const RideRecord>)>& take);

// A ride file whose size is not a whole number of records is the run-time
// error 100 at once, as ReadDiaryRides would end: for a command that reads
// the rides a run at a time and must refuse the file before it writes a
// byte. Nothing happens without the file.
void RefuseShortRideRecord(DataFolder& folder);

// As many rides as the file's size holds (0 without the file): room to set
// aside before the rides are read.
size_t DiaryRideFileCapacity(DataFolder& folder);

}  // namespace spokepad
