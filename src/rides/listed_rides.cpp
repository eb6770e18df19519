#include "rides/listed_rides.h"

#include <algorithm>
#include <functional>

namespace spokepad {

namespace {

// The names are kept as hashes, so that a folder of many files costs a few
// bytes a file.
uint64_t NameHash(std::string_view name) {
  return std::hash<std::string_view>()(name);
}

// The file a list names, as the import names the files it walks: beside
// the list, in the list's folder (or archive).
std::string FileBesideList(std::string_view listName, std::string_view file) {
  while (file.substr(0, 2) == "./") file.remove_prefix(2);
  const size_t slash = listName.rfind('/');
  if (slash == std::string_view::npos) return std::string(file);
  return std::string(listName.substr(0, slash + 1)) + std::string(file);
}

// Counted by list and type, in the order they first come.
void CountOther(std::vector<ListedRides::OtherSports>& counts, const std::string& list,
                const std::string& type) {
  for (ListedRides::OtherSports& count : counts) {
    if (count.list == list && count.type == type) {
      ++count.count;
      return;
    }
  }
  counts.push_back({list, type, 1});
}

}  // namespace

bool ListedRides::Add(std::string_view listName, const ListRow& row) {
  if (rows_.size() >= kMostListedRows) return false;
  const bool ride = row.outcome == ListRowOutcome::Ride;
  if (lists_.empty() || lists_.back() != listName) lists_.emplace_back(listName);
  rows_.push_back({NameHash(FileBesideList(listName, row.file)), row.ride, row.year, row.gearNamed,
                   ride ? std::string() : row.message, lists_.size() - 1});
  return true;
}

void ListedRides::FileRead(std::string_view name, size_t first, size_t end) {
  files_.push_back({NameHash(name), first, end});
}

std::vector<ListedRides::OtherSports> ListedRides::Settle(std::vector<IncomingRide>& incoming,
                                                          bool keepBikes) {
  std::vector<OtherSports> otherSports;
  std::sort(files_.begin(), files_.end(),
            [](const FileRides& a, const FileRides& b) { return a.name < b.name; });
  for (const Row& row : rows_) {
    const auto found =
        std::lower_bound(files_.begin(), files_.end(), row.file,
                         [](const FileRides& file, uint64_t name) { return file.name < name; });
    const bool read = found != files_.end() && found->name == row.file;
    if (!row.otherSport.empty()) {
      if (!read) CountOther(otherSports, lists_[row.list], row.otherSport);
      continue;
    }
    if (!read) {
      incoming.push_back({.ride = row.ride, .identity = std::nullopt, .season = row.year});
      continue;
    }
    if (keepBikes || !row.gearNamed) continue;
    for (size_t ride = found->first; ride < found->end; ++ride) {
      incoming[ride].ride.bike = row.ride.bike;
    }
  }
  rows_.clear();
  files_.clear();
  lists_.clear();
  return otherSports;
}

}  // namespace spokepad
