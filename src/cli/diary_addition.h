// An import that adds rides to a diary without --replace. The diary's ride
// file is opened before the import's files are read (so that a diary that
// cannot be read stops the import before anything else, as it always has)
// and read once, a run at a time, for its doubles and its order. A diary in
// date order, which every save leaves, then keeps its bytes: the new ride
// file is the old one copied by the kernel with the new records put in, so
// that a large diary is neither held in memory nor written from it. Any
// other diary is read whole, joined and sorted as before.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "cli/command_results.h"
#include "platform/data_folder.h"
#include "rides/import_names.h"
#include "rides/imported_rides.h"
#include "rides/incoming_ride.h"

namespace spokepad {

// RIDEDATA.SP (any letter case) held open for reading, if there is one. An
// unreadable file is the run-time error its errno maps to, and one that is
// no whole number of records the run-time error 100, as ReadDiaryRides.
class HeldRideFile {
 public:
  explicit HeldRideFile(DataFolder& folder);
  ~HeldRideFile();
  HeldRideFile(const HeldRideFile&) = delete;
  HeldRideFile& operator=(const HeldRideFile&) = delete;

  int fd() const { return fd_; }  // -1 without a ride file
  size_t rides() const { return rides_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  DataFolder& folder_;
  int fd_ = -1;
  size_t rides_ = 0;
  std::filesystem::path path_;
};

class DiaryAddition {
 public:
  // `lists` are the lists after the import; they and `held` must outlive it.
  DiaryAddition(DataFolder& folder, const HeldRideFile& held, const ImportLists& lists,
                std::vector<IncomingRide> incoming, bool allowDoubles);

  size_t added() const;
  size_t doubles() const;
  // Saves the lists and the ride file as CommitImport does; false (and a
  // line said) when a new file cannot be written, nothing changed then.
  bool Commit(CommandStreams streams);

 private:
  DataFolder& folder_;
  const HeldRideFile& held_;
  const ImportLists& lists_;
  std::optional<AddedRides> inPlace_;  // the diary in date order
  ImportedRides joined_;               // any other
};

}  // namespace spokepad
