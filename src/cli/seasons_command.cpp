/*
 * Compares diary folders season by season and writes the result as text, CSV or PDF.
 * RunSeasonsReport first checks that each folder asked for exists and is a folder, then turns them
 * into named places, reads each place through a snapshot into one tally, and hands the finished
 * table to WriteTable. A folder without a ride file is passed over with a note, while a bad
 * folder, a failed listing or an empty tally ends the run with a failure before the table is
 * written.
 */
#include "cli/seasons_command.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "app/data_folder_startup.h"
#include "cli/commands.h"
#include "cli/diary_folder.h"
#include "cli/seasons_output.h"
#include "linux/posix_data_folder.h"
#include "linux/report_pdf.h"
#include "platform/pc_text.h"
#include "platform/shown_text.h"
#include "reports/season_totals.h"
#include "reports/seasons_table.h"
#include "rides/ride_file.h"
#include "storage/data_file_names.h"
#include "storage/diary_snapshot.h"

namespace spokepad {

namespace {

bool IsAYear(const std::string& name) {
  return name.size() == 4 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The folder's own name, also when it was given with a slash at its end.
std::string LastNameOf(const std::filesystem::path& folder) {
  // Appending an empty part makes both spellings end in a slash, which parent_path() then takes
  // off: "rides/2023" and "rides/2023/" both give "2023".
  return (folder / "").parent_path().filename().string();
}

// None when `dir` is a folder that can be listed; else the line that says why.
std::optional<std::string> SeasonsFolderProblem(const std::filesystem::path& dir) {
  std::error_code error;
  const auto status = std::filesystem::status(dir, error);
  const std::string named = "seasons folder " + QuotedText(dir.string());
  // A missing path can set an error code too, so these two codes fall through to the plainer "does
  // not exist" line below.
  if (error && error.value() != ENOENT && error.value() != ENOTDIR)
    return named + " cannot be reached: " + std::strerror(error.value());
  if (!std::filesystem::exists(status)) return named + " does not exist";
  if (!std::filesystem::is_directory(status)) return named + " is not a folder";
  return std::nullopt;
}

struct SeasonRead {
  ReportBikeList bikes;
  RideTable rides;
};

// The season's bikes and rides as one moment saw them; none when the folder
// holds no ride file, and so is no diary.
std::optional<SeasonRead> ReadSeason(const std::filesystem::path& path) {
  PosixDataFolder folder(path);
  std::unique_ptr<DiarySnapshot> snapshot = DiarySnapshot::Take(folder, DiaryFiles());
  // Looked up in the snapshot rather than the folder, so this check and both reads below see the
  // same files.
  if (!FindDataFile(*snapshot, kRideFileName)) return std::nullopt;
  SeasonRead season;
  season.bikes = ReadReportBikeList(*snapshot);
  season.rides = ReadDiaryRides(*snapshot);
  return season;
}

std::string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

bool ToStandardOutput(const CommandLine& line) {
  return !line.output || *line.output == std::filesystem::path("-");
}

// The command line has refused any other ending.
SeasonsTableFormat FormatOf(const CommandLine& line) {
  if (ToStandardOutput(line)) return SeasonsTableFormat::Text;
  return SeasonsTableFormatOf(*line.output).value_or(SeasonsTableFormat::Text);
}

// The table's lines as the PDF the reports write: its text is UTF-8 (the
// folders' names as the system gives them), held in PC characters as the
// reports' are, a letter the set lacks in its closest form.
std::string TableAsPdf(const std::vector<std::string>& lines) {
  std::vector<std::string> pcLines;
  pcLines.reserve(lines.size());
  for (const std::string& line : lines) pcLines.push_back(FoldToPcText(line).pcText);
  return ReportPdf(pcLines, PaperSize::A4);
}

int WriteTable(const CommandLine& line, const SeasonsTable& table, CommandStreams streams) {
  const bool toStandardOutput = ToStandardOutput(line);
  const SeasonsTableFormat format = FormatOf(line);
  std::string bytes;
  switch (format) {
    case SeasonsTableFormat::Text:
      bytes = TextOf(SeasonsTableLines(table, line.display.units));
      break;
    case SeasonsTableFormat::Csv:
      bytes = SeasonsTableCsv(table, line.display.units);
      break;
    case SeasonsTableFormat::Pdf:
      try {
        bytes = TableAsPdf(SeasonsTableLines(table, line.display.units));
      } catch (const std::runtime_error& error) {
        // The bytes are built in full before anything is written, so a PDF that fails leaves no
        // partial output.
        streams.err << "spokepad: " << ShownText(error.what()) << '\n';
        return exit_code::kFailure;
      }
      break;
  }
  if (toStandardOutput) {
    streams.out << bytes;
    // Flushed here so that a write that fails late, as on a full disk, shows in the stream's state
    // before the exit code is chosen.
    streams.out.flush();
    return streams.out ? exit_code::kOk : exit_code::kFailure;
  }
  return WriteOutputFile(*line.output, bytes, streams);
}

}  // namespace

// Only the listing of DIR touches `error`, so the caller passes it in cleared.
std::vector<SeasonFolderPlace> SeasonFolderPlaces(const CommandLine& line, std::error_code& error) {
  std::vector<SeasonFolderPlace> places;
  if (!line.seasons) {
    for (const std::filesystem::path& dir : line.dataDirs) {
      const std::string last = LastNameOf(dir);
      // "old/2023/" is called "2023", but "old/spring" keeps its whole path as its name.
      places.push_back({IsAYear(last) ? last : dir.string(), dir});
    }
    return places;
  }
  std::filesystem::directory_iterator entry(*line.seasons, error);
  // If DIR cannot be opened the loop is never entered; increment(error) reports a later failure
  // through `error` where ++ would throw.
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    // A separate error code, so an entry that cannot be examined is skipped without ending the
    // listing.
    std::error_code notThere;
    if (!entry->is_directory(notThere)) continue;
    places.push_back({entry->path().filename().string(), entry->path()});
  }
  // A listing that broke off midway is dropped whole, so a table never silently lacks seasons.
  if (error) return {};
  // The system lists entries in no particular order; sorting by name puts "2022" before "2023".
  std::sort(places.begin(), places.end(),
            [](const SeasonFolderPlace& a, const SeasonFolderPlace& b) { return a.name < b.name; });
  return places;
}

int RunSeasonsReport(const CommandLine& line, CommandStreams streams) {
  const std::vector<std::filesystem::path> asked =
      line.seasons ? std::vector<std::filesystem::path>{*line.seasons} : line.dataDirs;
  // All folders are checked before any is read, so one mistyped --data-dir stops the run early.
  for (const std::filesystem::path& dir : asked) {
    if (std::optional<std::string> problem = SeasonsFolderProblem(dir)) {
      streams.err << "spokepad: " << *problem << '\n';
      return exit_code::kFailure;
    }
  }
  std::error_code listing;
  const std::vector<SeasonFolderPlace> places = SeasonFolderPlaces(line, listing);
  if (listing) {
    streams.err << "spokepad: cannot list the seasons folder " << QuotedText(line.seasons->string())
                << ": " << listing.message() << '\n';
    return exit_code::kFailure;
  }
  SeasonsTally tally;
  for (const SeasonFolderPlace& place : places) {
    std::optional<SeasonRead> season = ReadSeason(place.path);
    if (!season) {
      streams.err << "spokepad: " << QuotedText(place.path.string())
                  << " holds no ride file; it is no diary and was left out\n";
      // Leaving a folder out is no failure: the exit code still depends on the table and its
      // writing.
      continue;
    }
    tally.AddSeason(place.name, season->bikes, season->rides);
  }
  // Reached when DIR has no folders, or when every place was left out above.
  if (tally.Table().seasons.empty()) {
    streams.err << "spokepad: no diary folder to compare; nothing was written\n";
    return exit_code::kFailure;
  }
  return WriteTable(line, tally.Table(), streams);
}

}  // namespace spokepad
