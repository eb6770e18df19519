// Several seasons side by side: each season is one diary folder, read as the
// summary report reads it for the whole year. A season's totals are those of
// its own summary; the totals of all seasons grow ride by ride across them,
// in the order the seasons were added, as one diary holding them all would.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "choosing/report_lists.h"
#include "rides/ride_figures.h"
#include "rides/ride_table.h"

namespace spokepad {

// The figures of one row: the summary's totals and the longest ride.
struct SeasonFigures {
  RunningTotals totals;
  long double longestMiles = 0;  // 0 while no ride counted

  void Add(const RideRecord& ride);
};

// One bike's rows: a bike is known across seasons by its name in each
// season's bike list (PC text), since the lists of two seasons need not
// hold the bikes in the same places.
struct BikeSeasons {
  std::string name;
  std::vector<SeasonFigures> bySeason;  // one for each season, in order
  SeasonFigures allSeasons;
};

struct SeasonsTable {
  std::vector<std::string> seasons;     // the seasons' names, in order
  std::vector<SeasonFigures> bySeason;  // every bike's rides, one for each season
  SeasonFigures allSeasons;
  std::vector<BikeSeasons> bikes;  // in the order the lists first name them
};

class SeasonsTally {
 public:
  // The next season: its name, its bike list and its rides. A ride on a
  // position outside the list counts for all bikes only, as in the summary.
  void AddSeason(std::string name, const ReportBikeList& bikes, const RideTable& rides);
  const SeasonsTable& Table() const { return table_; }

 private:
  // The bike's place in the table, added when no season named it before.
  size_t BikeNamed(const std::string& name);

  SeasonsTable table_;
};

}  // namespace spokepad
