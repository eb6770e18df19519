// The rides of an activity list whose rows name their activity files, held
// until the import has read its files. A training service's export holds
// the list and the files side by side, and the file knows the ride better
// (its start to the second, its track): a row whose file was read gives
// way to the file's rides, which take the row's gear as their bike; a row
// whose file was not read (not in the export, or left out with problems)
// comes in from the row itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rides/activity_list.h"
#include "rides/incoming_ride.h"

namespace spokepad {

// Rows held at most: a real list holds some thousands; past this, a row
// comes in from the list alone, so a crafted list cannot hold memory.
inline constexpr size_t kMostListedRows = 200'000;

class ListedRides {
 public:
  // The ride of a row of the list the import names `listName`, or a row of
  // another sport; false (the row not held) past kMostListedRows.
  bool Add(std::string_view listName, const ListRow& row);
  size_t rows() const { return rows_.size(); }
  // A list left out with problems takes back its rows.
  void KeepFirst(size_t rows) { rows_.resize(rows); }

  // An activity file the import read whole, under the name it gave it, its
  // rides now incoming[first, end).
  void FileRead(std::string_view name, size_t first, size_t end);

  // Once every file is read: the rides of the files the rows name take the
  // rows' bikes (unless `keepBikes`, where the command line named the bike),
  // and the rides of rows whose files were not read join `incoming`. The
  // types of the rows of other sports whose files were not read are given
  // back with the list that named them, to be counted and told (a file that
  // was read counted its own).
  struct OtherSports {
    std::string list;  // as the import names it
    std::string type;
    size_t count = 0;
  };
  std::vector<OtherSports> Settle(std::vector<IncomingRide>& incoming, bool keepBikes);

 private:
  struct Row {
    uint64_t file = 0;  // the hash of the file's name as the import names it
    RideRecord ride;
    int year = 0;
    bool gearNamed = false;
    std::string otherSport;  // the type as the list writes it; empty for a ride
    size_t list = 0;         // in lists_
  };
  struct FileRides {
    uint64_t name = 0;
    size_t first = 0;
    size_t end = 0;
  };

  std::vector<Row> rows_;
  std::vector<FileRides> files_;
  std::vector<std::string> lists_;
};

}  // namespace spokepad
