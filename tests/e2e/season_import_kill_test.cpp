// An import filing a history into two season folders, killed before each
// call of its saves in turn: after a restart each folder is whole, its rides
// and its bike list both old or both new, and nothing was written anywhere
// but in the season folders.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/command_process.h"
#include "support/gpx_rides.h"
#include "support/test_rig.h"

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every file under `folder` (its path from there) with its bytes; the lock
// file, which a writer makes and keeps, left out.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == "SPOKEPAD.LCK") continue;
    const std::string name = fs::relative(entry.path(), folder).string();
    files[name] = entry.is_regular_file() ? Slurp(entry.path()) : "(not a file)";
  }
  return files;
}

// The place of one run: the folder it starts in (which it must not write),
// the files it reads, and the season folders, each already holding a
// season's diary on the bike Trek.
struct Place {
  Place() {
    fs::create_directories(start());
    fs::create_directories(files());
    Write(files() / "old.gpx", test::GpxOfTwoMinuteRides({"2023-06-01T09", "2024-06-01T09"}));
    Write(files() / "new.gpx",
          test::GpxOfTwoMinuteRides({"2023-07-01T09", "2023-08-01T09", "2024-07-01T09"}));
    Write(files() / "none.csv", "month,day,bike,miles,hours,minutes\r\n");
    const CommandOutcome made = RunSpokepad({"import", "--seasons", seasons().string(), "--bike",
                                             "Trek", (files() / "old.gpx").string()},
                                            In(start()));
    EXPECT_EQ(made.code, 0) << made.err;
  }

  fs::path start() const { return root.path() / "start"; }
  fs::path files() const { return root.path() / "files"; }
  fs::path seasons() const { return root.path() / "seasons"; }
  fs::path season(int year) const { return seasons() / std::to_string(year); }

  static CommandProcess::Options In(const fs::path& folder) {
    CommandProcess::Options options;
    options.folder = folder;
    options.environment = {"TZ=UTC"};
    return options;
  }

  // The new rides on a new bike, so that each folder's save replaces its
  // ride file and its bike list together.
  std::vector<std::string> NewImport() const {
    return {"import", "--seasons", seasons().string(),
            "--bike", "Gravel",    (files() / "new.gpx").string()};
  }

  test::TempDir root;
};

TEST(SeasonsKilled, AKillAtAnyStepOfTheSavesLeavesEachSeasonFolderWhole) {
  const std::vector<int> years = {2023, 2024};
  // What each folder holds before and after the whole import.
  std::map<int, std::map<std::string, std::string>> oldFiles, newFiles;
  {
    Place done;
    for (int year : years) oldFiles[year] = FilesUnder(done.season(year));
    const CommandOutcome imported = RunSpokepad(done.NewImport(), Place::In(done.start()));
    ASSERT_EQ(imported.code, 0) << imported.err;
    for (int year : years) {
      newFiles[year] = FilesUnder(done.season(year));
      ASSERT_NE(newFiles[year], oldFiles[year]);
    }
  }
  std::map<std::string, int> outcomes;  // "2023 new, 2024 old": how often
  int steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed before save call " + std::to_string(step));
    Place place;
    auto rootBefore = FilesUnder(place.root.path());
    CommandProcess::Options stopping = Place::In(place.start());
    stopping.stopBefore = "save:" + std::to_string(step);
    CommandProcess killed(place.NewImport(), stopping);
    if (!killed.WaitUntilStopped()) {
      std::optional<CommandOutcome> ended = killed.WaitForExit();
      ASSERT_TRUE(ended.has_value());
      ASSERT_EQ(ended->code, 0) << ended->err;
      break;
    }
    ASSERT_EQ(kill(killed.Pid(), SIGKILL), 0);
    ASSERT_TRUE(killed.WaitForExit().has_value());

    // Restarted: an import that brings nothing opens each folder for
    // writing, which finishes or undoes the half-done save there.
    std::string outcome;
    for (int year : years) {
      const CommandOutcome reopened = RunSpokepad({"--data-dir", place.season(year).string(),
                                                   "import", (place.files() / "none.csv").string()},
                                                  Place::In(place.start()));
      EXPECT_EQ(reopened.code, 0) << reopened.err;
      const auto files = FilesUnder(place.season(year));
      const std::string state = files == oldFiles[year]   ? "old"
                                : files == newFiles[year] ? "new"
                                                          : "torn";
      EXPECT_NE(state, "torn") << year;
      outcome += (outcome.empty() ? "" : ", ") + std::to_string(year) + " " + state;
    }
    ++outcomes[outcome];
    ++steps;
    // Nothing beside the season folders: the starting folder and the files
    // read are as they were.
    auto rootAfter = FilesUnder(place.root.path());
    std::erase_if(rootAfter, [](const auto& file) { return file.first.rfind("seasons", 0) == 0; });
    std::erase_if(rootBefore, [](const auto& file) { return file.first.rfind("seasons", 0) == 0; });
    EXPECT_EQ(rootAfter, rootBefore);
    EXPECT_TRUE(fs::is_empty(place.start()));

    // The import again: both folders new, no ride twice.
    const CommandOutcome again = RunSpokepad(place.NewImport(), Place::In(place.start()));
    EXPECT_EQ(again.code, 0) << again.err;
    for (int year : years) EXPECT_EQ(FilesUnder(place.season(year)), newFiles[year]) << year;
    if (HasFailure()) break;
  }
  // The kills fell before, within and after each folder's save.
  EXPECT_GT(outcomes["2023 old, 2024 old"], 0);
  EXPECT_GT(outcomes["2023 new, 2024 old"], 0);
  EXPECT_GT(outcomes["2023 new, 2024 new"], 0);
  EXPECT_EQ(outcomes.size(), 3u);
  // Each folder's save has its temporary files, journal, renames, flushes
  // and clean-up: two of them are many stops.
  EXPECT_GE(steps, 16) << steps;
}

}  // namespace
}  // namespace spokepad::e2e
