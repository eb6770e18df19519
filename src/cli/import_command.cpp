#include "cli/import_command.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "activities/activity_ride.h"
#include "activities/file_problems.h"
#include "activities/fit_decoder.h"
#include "activities/import_input.h"
#include "activities/xml_activities.h"
#include "cli/diary_folder.h"
#include "lists/diary_names.h"
#include "platform/shown_text.h"
#include "rides/csv_import.h"
#include "rides/import_names.h"
#include "rides/imported_rides.h"
#include "rides/ride_file.h"
#include "storage/data_files.h"
#include "storage/file_replacement.h"

namespace spokepad {

namespace {

// Where a data file is written: the existing file of any spelling, else the
// spelling given.
std::filesystem::path TargetOf(DataFolder& folder, std::string_view name) {
  std::optional<std::filesystem::path> existing = FindDataFile(folder, name);
  return existing ? *existing : folder.path() / std::string(name);
}

// Everything an import found in its files before anything is written.
class ImportRun {
 public:
  ImportRun(const CommandLine& line, DataFolder& folder, CommandStreams streams,
            uint64_t streamedLimit)
      : line_(line),
        streams_(streams),
        streamedLimit_(streamedLimit),
        present_(ReadDiaryRides(folder)),
        lists_(ReadAllDiaryNames(folder)) {
    choice_.year = line.year;
    choice_.anySport = line.anySport;
  }

  void ReadFile(const std::string& name) {
    ImportInput input(name, streams_.in, streamedLimit_);
    const std::string shownName = ShownText(name);
    if (!input.opened()) {
      problems_.push_back(shownName + ": cannot be opened: " + std::strerror(errno));
      unreadable_ = true;
      return;
    }
    FileLines lines;
    const size_t ridesBefore = incoming_.size();
    const size_t otherYearsBefore = otherYears_;
    switch (input.Sniff()) {
      case ImportFormat::Csv:
        ReadCsv(shownName, input, lines);
        break;
      case ImportFormat::Fit: {
        ActivityTaking taking(*this, shownName, true, lines);
        DecodeFit(input.Pieces(), taking);
        taking.Finish();
        break;
      }
      case ImportFormat::Xml: {
        ActivityTaking taking(*this, shownName, false, lines);
        ReadXmlActivities(input, taking);
        taking.Finish();
        break;
      }
    }
    if (input.tooLarge()) {
      // What was read of it is no file: only the limit is told.
      incoming_.resize(ridesBefore);
      otherYears_ = otherYearsBefore;
      problems_.push_back(shownName + ": more than " + SizeText(input.limit()) +
                          ", the most read from standard input, a pipe or a device");
      unreadable_ = true;
      return;
    }
    for (const std::string& line : lines.told()) problems_.push_back(line);
    if (lines.untold() > 0) {
      problems_.push_back(shownName + ": " + UntoldProblemsText(lines.untold()));
    }
    if (!input.readable()) {
      problems_.push_back(shownName + ": cannot be read to its end" +
                          (input.readError() != 0
                               ? std::string(": ") + std::strerror(input.readError())
                               : std::string()));
      unreadable_ = true;
    }
  }

  bool failed() const { return !problems_.empty(); }
  int FailureCode() const { return unreadable_ ? exit_code::kFailure : exit_code::kDataError; }
  const std::vector<std::string>& problems() const { return problems_; }

  // The new ride table, and how many rides it gained and left out as doubles.
  ImportedRides RidesAfter() {
    return JoinImportedRides(std::move(present_), std::move(incoming_), lists_,
                             {.replace = line_.replace, .allowDoubles = line_.allowDoubles});
  }

  const ImportLists& lists() const { return lists_; }
  // The activities --year left out, for the summary.
  size_t otherYears() const { return otherYears_; }
  bool replace() const { return line_.replace; }

 private:
  // The problem lines of one file, the first few kept.
  using FileLines = FileProblems<std::string>;

  static std::string SizeText(uint64_t bytes) {
    constexpr uint64_t kGiB = uint64_t{1} << 30;
    if (bytes % kGiB == 0) return std::to_string(bytes / kGiB) + " GiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  }

  void ReadCsv(const std::string& name, ImportInput& input, FileLines& lines) {
    CsvReading reading = ReadCsvRides(
        input.Pieces(), lists_, [&](const RideRecord& ride) { incoming_.push_back(ride); },
        [&](const ImportProblem& problem) { lines.Add(CsvProblemLine(name, problem)); },
        {.year = line_.year, .anySport = line_.anySport, .listUnits = line_.listUnits});
    otherYears_ += reading.otherYears;
    for (const auto& [type, count] : reading.otherSports) {
      streams_.err << name << ": " << count << (count == 1 ? " activity" : " activities") << " of "
                   << QuotedField(type) << " left out: not a bike ride (--any-sport takes it)\n";
    }
    if (!reading.ignoredColumns.empty()) {
      std::string names;
      for (const std::string& column : reading.ignoredColumns) {
        if (!names.empty()) names += ", ";
        names += QuotedField(column);
      }
      streams_.err << name << ":" << reading.headerLine << ": columns ignored: " << names << '\n';
    }
  }

  static std::string Place(const std::string& name, int64_t place, bool byteOffset) {
    return byteOffset ? name + ": offset " + std::to_string(place) + ": "
                      : name + ":" + std::to_string(place) + ": ";
  }

  // Each activity of a GPS file made a ride (or a problem, or left out) as
  // the reader hands it on. A problem of the file itself refuses the whole
  // file: its rides are taken back and only the file's problems are told.
  class ActivityTaking final : public ActivitySink {
   public:
    ActivityTaking(ImportRun& run, const std::string& name, bool byteOffset, FileLines& lines)
        : run_(run),
          name_(name),
          byteOffset_(byteOffset),
          lines_(lines),
          ridesBefore_(run.incoming_.size()),
          otherYearsBefore_(run.otherYears_) {}

    void TakeProblem(ActivityProblem problem) override {
      fileProblems_.Add(Place(name_, problem.place, byteOffset_) + problem.message);
    }
    void NotAnActivity(std::string why) override { notAnActivity_ = std::move(why); }

    void TakeActivity(const Activity& activity) override {
      ++activities_;
      if (stopped_) return;
      ActivityRide made = RideOfActivity(activity, run_.choice_);
      switch (made.outcome) {
        case ActivityOutcome::OtherYear:
          ++run_.otherYears_;
          break;
        case ActivityOutcome::OtherSport:
          run_.streams_.err << Place(name_, activity.place, byteOffset_) << "an activity of "
                            << QuotedField(activity.sportName)
                            << " left out: not a bike ride (--any-sport takes it)\n";
          break;
        case ActivityOutcome::Problem:
          rideProblems_.Add(Place(name_, activity.place, byteOffset_) + made.message);
          break;
        case ActivityOutcome::Ride:
          if (!run_.PlaceOptionNames()) {
            // The names cannot be placed: the rest of the file is not taken.
            stopped_ = true;
            return;
          }
          made.ride.bike = static_cast<int16_t>(run_.optionPositions_[0]);
          made.ride.start = static_cast<int16_t>(run_.optionPositions_[1]);
          made.ride.destination = static_cast<int16_t>(run_.optionPositions_[2]);
          made.ride.route = static_cast<int16_t>(run_.optionPositions_[3]);
          run_.incoming_.push_back(made.ride);
          break;
      }
    }

    // At the end of the file: its lines, and the notes of a file without rides.
    void Finish() {
      if (!fileProblems_.empty()) {
        run_.incoming_.resize(ridesBefore_);
        run_.otherYears_ = otherYearsBefore_;
        lines_ = std::move(fileProblems_);
        return;
      }
      lines_ = std::move(rideProblems_);
      if (!notAnActivity_.empty()) {
        run_.streams_.err << name_ << ": " << notAnActivity_ << '\n';
      } else if (activities_ == 0) {
        run_.streams_.err << name_ << ": no activity in the file\n";
      }
    }

   private:
    ImportRun& run_;
    const std::string& name_;
    bool byteOffset_;
    FileLines& lines_;
    size_t ridesBefore_;
    size_t otherYearsBefore_;
    FileLines fileProblems_;
    FileLines rideProblems_;
    std::string notAnActivity_;
    uint64_t activities_ = 0;
    bool stopped_ = false;
  };

  // The positions of --bike, --start, --destination and --route, found or
  // added when the first activity needs them (so a CSV alone never adds
  // them); false when one cannot be a name.
  bool PlaceOptionNames() {
    if (optionsPlaced_) return optionsOk_;
    optionsPlaced_ = true;
    const std::optional<std::string>* given[4] = {&line_.bike, &line_.start, &line_.destination,
                                                  &line_.route};
    for (size_t list = 0; list < 4; ++list) {
      if (!*given[list]) continue;
      PlacedName placed = PlaceName(lists_, list, **given[list]);
      if (!placed.position) {
        problems_.push_back("--" + std::string(kImportListWords[list]) + ": " + placed.problem);
        optionsOk_ = false;
        continue;
      }
      optionPositions_[list] = *placed.position;
    }
    return optionsOk_;
  }

  const CommandLine& line_;
  CommandStreams streams_;
  uint64_t streamedLimit_;
  RideTable present_;
  ImportLists lists_;
  ActivityChoice choice_;
  std::vector<RideRecord> incoming_;
  std::vector<std::string> problems_;
  bool unreadable_ = false;
  size_t otherYears_ = 0;
  bool optionsPlaced_ = false;
  bool optionsOk_ = true;
  std::array<int, 4> optionPositions_{};
};

// The grown lists and the ride file replace their old files all at once or
// not at all, so the rides never name names their lists lack. False (and a
// line said) when a new file cannot be written; nothing is changed then.
bool CommitImport(DataFolder& folder, const ImportLists& lists, const RideTable& rides,
                  CommandStreams streams) {
  FileReplacement replacement(folder);
  std::vector<std::pair<std::string_view, std::string>> files;
  for (size_t i = 0; i < 4; ++i) {
    if (lists.lists[i].grew())
      files.emplace_back(NameListFileName(kListKinds[i]), EncodeNames(lists.lists[i].names()));
  }
  files.emplace_back(kRideFileName, EncodeRideFile(rides));
  for (const auto& [name, bytes] : files) {
    const std::filesystem::path target = TargetOf(folder, name);
    if (auto added = replacement.Add(target, bytes); !added) {
      // A write that fails once the file is there is the disk's failure, as
      // in the program: its run-time error.
      if (added.error().step == FileReplacement::AddFailure::Step::Write)
        RaiseFailedCall(added.error().error, FileAccess::Writing, "FileReplacement::Add");
      if (added.error().linkOutside) {
        streams.err << "spokepad: " << LinkOutsideLine(*added.error().linkOutside) << '\n';
        return false;
      }
      streams.err << "spokepad: cannot write " << ShownText(target.string()) << ": "
                  << std::strerror(added.error().error.number) << "; nothing was imported\n";
      return false;
    }
  }
  replacement.Commit();
  return true;
}

std::string Summary(size_t added, size_t doubles) {
  std::string text = std::to_string(added) + (added == 1 ? " ride imported" : " rides imported");
  if (doubles > 0) text += ", " + std::to_string(doubles) + " already in the diary";
  return text;
}

}  // namespace

int RunImportCommand(const CommandLine& line, DataFolder& folder, CommandStreams streams,
                     uint64_t streamedLimit) {
  ImportRun run(line, folder, streams, streamedLimit);
  for (const std::string& name : line.inputFiles) run.ReadFile(name);
  if (run.failed()) {
    for (const std::string& problem : run.problems()) streams.err << problem << '\n';
    return run.FailureCode();
  }
  const ImportedRides after = run.RidesAfter();
  const size_t added = after.added;
  if (run.otherYears() > 0) {
    streams.err << run.otherYears() << (run.otherYears() == 1 ? " activity" : " activities")
                << " of other years than " << *line.year << " left out\n";
  }
  // Files that give no ride at all (every activity of another sport or
  // year, a CSV of its header alone) are far more often a slip than a wish
  // to throw the diary away: that takes saying so.
  if (run.replace() && added == 0 && !line.allowEmpty) {
    streams.err << "spokepad: the files give no ride, and --replace would leave the diary "
                   "empty; nothing was changed (--replace --allow-empty empties it)\n";
    return exit_code::kDataError;
  }
  if ((added > 0 || run.replace()) && !CommitImport(folder, run.lists(), after.rides, streams)) {
    return exit_code::kFailure;
  }
  streams.err << Summary(added, after.doubles) << '\n';
  return exit_code::kOk;
}

}  // namespace spokepad
