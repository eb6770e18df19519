// report seasons run as a program over season folders the import filed from
// GPS tracks: a line for each year with the rides filed there, and each
// year's figures those of that folder's own report summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/command_process.h"
#include "support/gpx_rides.h"
#include "support/test_rig.h"

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The last word of the summary's line that begins with `start`.
std::string SummaryFigure(const std::string& summary, const std::string& start) {
  for (const std::string& line : Lines(summary))
    if (line.rfind(start, 0) == 0) return Words(line).back();
  return "(no line " + start + ")";
}

TEST(SeasonsReportProgram, EachYearIsTheSummaryOfItsFolder) {
  test::TempDir root;
  const fs::path seasons = root.path() / "seasons";
  const fs::path tracks = root.path() / "tracks.gpx";
  std::ofstream(tracks, std::ios::binary)
      << test::GpxOfTwoMinuteRides({"2022-04-01T09", "2022-05-01T09", "2023-06-01T09",
                                    "2024-07-01T09", "2024-07-02T09", "2024-08-01T09"});
  CommandProcess::Options options;
  options.environment = {"TZ=UTC"};
  const CommandOutcome imported = RunSpokepad(
      {"import", "--seasons", seasons.string(), "--bike", "Trek", tracks.string()}, options);
  ASSERT_EQ(imported.code, 0) << imported.err;
  fs::create_directories(seasons / "photos");

  const CommandOutcome table = RunSpokepad({"report", "seasons", seasons.string()}, options);
  ASSERT_EQ(table.code, 0) << table.err;
  EXPECT_EQ(table.err, "spokepad: '" + (seasons / "photos").string() +
                           "' holds no ride file; it is no diary and was left out\n");
  const std::vector<std::string> lines = Lines(table.out);
  ASSERT_GE(lines.size(), 6U) << table.out;
  const std::vector<std::pair<std::string, std::string>> years = {
      {"2022", "2"}, {"2023", "1"}, {"2024", "3"}};
  for (size_t i = 0; i < years.size(); ++i) {
    const std::vector<std::string> words = Words(lines[2 + i]);
    ASSERT_EQ(words.size(), 6U) << lines[2 + i];
    EXPECT_EQ(words[0], years[i].first);
    EXPECT_EQ(words[1], years[i].second);
    const CommandOutcome summary = RunSpokepad(
        {"report", "summary", "--data-dir", (seasons / years[i].first).string()}, options);
    ASSERT_EQ(summary.code, 0) << summary.err;
    EXPECT_EQ(words[2], SummaryFigure(summary.out, "Total Miles Ridden")) << years[i].first;
    EXPECT_EQ(words[3], SummaryFigure(summary.out, "Total Hours Ridden")) << years[i].first;
    EXPECT_EQ(words[4], SummaryFigure(summary.out, "Total Average Speed")) << years[i].first;
  }
  EXPECT_EQ(Words(lines[5])[2], "6") << "All years: every ride filed";
  // The bike the import named in every season has one block of its own.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Trek"), lines.end()) << table.out;
}

}  // namespace
}  // namespace spokepad::e2e
