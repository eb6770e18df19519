/*
 * Files imported rides into one diary folder per year, named by the year under the --seasons
 * folder. A first pass opens and locks each year's folder, reads its names and rides and joins the
 * new rides in memory; a second pass saves. A refused lock or a name without room therefore stops
 * the import before any season's rides are saved. The seasons planned in the first pass stay alive
 * until the function returns, so what was read under a lock is what the save builds on.
 */
#include "cli/season_import.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "app/data_folder_startup.h"
#include "cli/diary_folder.h"
#include "cli/import_commit.h"
#include "linux/posix_data_folder.h"
#include "lists/diary_names.h"
#include "platform/shown_text.h"
#include "rides/import_names.h"
#include "rides/imported_rides.h"
#include "rides/ride_seasons.h"
#include "storage/folder_lock.h"

namespace spokepad {

namespace {

// One season folder, held for writing from its plan to its save.
struct SeasonFolder {
  // `folder` is built from the member `path`, not from `where`, which has been moved from by then.
  // This needs `path` to stay declared before `folder`.
  explicit SeasonFolder(std::filesystem::path where) : path(std::move(where)), folder(path) {}

  std::filesystem::path path;
  PosixDataFolder folder;
  FolderLock lock;
  // Empty until the folder is locked and its names are read; PlaceOptionNames needs it filled.
  std::optional<ImportLists> lists;
  ImportedRides after;
};

// The folder made where missing and locked for writing: 0, else the exit
// code with its line said.
int OpenSeason(SeasonFolder& season, const CommandLine& line, CommandStreams streams) {
  std::error_code made;
  // A folder that is already there is no error, so the same call serves new and existing seasons.
  // Missing parents are made too.
  std::filesystem::create_directories(season.path, made);
  if (made) {
    streams.err << "spokepad: cannot make the season folder " << ShownText(season.path.string())
                << ": " << made.message() << "; nothing was imported\n";
    return exit_code::kFailure;
  }
  const WriterOpening how{.wait = line.wait, .refusalEnd = "; nothing was imported"};
  return OpenDiaryForWriting(season.folder, how, streams.err, season.lock);
}

// The names of --bike, --start, --destination and --route in the season's
// own lists, given to its rides; false (with a line for each) where a name
// finds no room there.
bool PlaceOptionNames(const CommandLine& line, SeasonFolder& season,
                      std::vector<IncomingRide>& rides, std::ostream& err) {
  // The order is that of the list index PlaceName and kImportListWords take, and of the positions
  // given to the rides below.
  const std::array<const std::optional<std::string>*, 4> given = {&line.bike, &line.start,
                                                                  &line.destination, &line.route};
  std::array<int16_t, 4> positions{};
  bool placedAll = true;
  for (size_t list = 0; list < given.size(); ++list) {
    // An option not given leaves position 0, which the rides then get for that list.
    if (!*given[list]) continue;
    const PlacedName placed = PlaceName(*season.lists, list, **given[list]);
    if (!placed.position) {
      err << ShownText(season.path.string()) << ": --" << kImportListWords[list] << ": "
          << placed.problem << '\n';
      // The loop goes on, so one run tells every option that does not fit.
      placedAll = false;
      continue;
    }
    positions[list] = static_cast<int16_t>(*placed.position);
  }
  for (IncomingRide& incoming : rides) {
    incoming.ride.bike = positions[0];
    incoming.ride.start = positions[1];
    incoming.ride.destination = positions[2];
    incoming.ride.route = positions[3];
  }
  return placedAll;
}

}  // namespace

std::string SeveralSeasonsLine(const std::map<int, size_t>& ridesByYear) {
  std::string years;
  // The map is ordered by year, so 1 ride in 2022 and 5 in 2023 read "2022 (1 ride), 2023 (5
  // rides)".
  for (const auto& [year, rides] : ridesByYear) {
    if (!years.empty()) years += ", ";
    years +=
        std::to_string(year) + " (" + std::to_string(rides) + (rides == 1 ? " ride)" : " rides)");
  }
  return "spokepad: the activities are of more than one year: " + years +
         "; a diary folder holds one season: choose one with --year YYYY, or file each "
         "year into its own folder with --seasons DIR; nothing was imported";
}

int FileIntoSeasons(const CommandLine& line, std::vector<IncomingRide> incoming,
                    CommandStreams streams) {
  std::map<int, std::vector<IncomingRide>> seasons = SplitBySeason(incoming);
  // Swapping with an empty vector gives the memory back at once; clear() would keep the capacity.
  std::vector<IncomingRide>().swap(incoming);  // held once, by year
  // In the order of the years, so that two imports waiting for each other
  // take the locks in one order.
  std::vector<std::unique_ptr<SeasonFolder>> planned;
  bool placedAll = true;
  for (auto& [year, rides] : seasons) {
    // Held by pointer, so a season stays at one address while `planned` grows.
    auto season = std::make_unique<SeasonFolder>(*line.seasons / std::to_string(year));
    if (int refused = OpenSeason(*season, line, streams); refused != 0) return refused;
    // Read only after the lock is held, so that another writer that honours the lock cannot change
    // the diary between this reading and the save.
    season->lists.emplace(ReadAllDiaryNames(season->folder));
    RideTable present = ReadDiaryRides(season->folder);
    // Must come before the join, which moves the rides away and works with the lists these names
    // may have grown. After a failure the later years are still tried, so their problems are told
    // too.
    if (!PlaceOptionNames(line, *season, rides, streams.err)) {
      placedAll = false;
      continue;
    }
    season->after = JoinImportedRides(std::move(present), std::move(rides), *season->lists,
                                      {.allowDoubles = line.allowDoubles});
    planned.push_back(std::move(season));
  }
  // One year without room stops all of them, as no season has been saved yet.
  if (!placedAll) return exit_code::kDataError;
  for (const std::unique_ptr<SeasonFolder>& season : planned) {
    const ImportedRides& after = season->after;
    // A season that gained no ride is not written. When a save fails, the years before it are
    // already saved and stay so, and the years after it are not tried.
    if (after.added > 0 && !CommitImport(season->folder, *season->lists, after.rides, streams)) {
      return exit_code::kFailure;
    }
    TellLateFailures(season->folder, streams.err);
    streams.err << ShownText(season->path.string()) << ": "
                << ImportSummary(after.added, after.doubles) << '\n';
  }
  // Reached with nothing planned only when there were no rides at all, so the user still gets a
  // summary line.
  if (planned.empty()) streams.err << ImportSummary(0, 0) << '\n';
  return exit_code::kOk;
}

}  // namespace spokepad
