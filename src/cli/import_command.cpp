#include "cli/import_command.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "activities/activity_ride.h"
#include "activities/file_problems.h"
#include "activities/fit_decoder.h"
#include "activities/import_input.h"
#include "activities/sport_names.h"
#include "activities/xml_activities.h"
#include "cli/diary_folder.h"
#include "cli/import_commit.h"
#include "cli/season_import.h"
#include "lists/diary_names.h"
#include "platform/shown_text.h"
#include "rides/csv_import.h"
#include "rides/import_names.h"
#include "rides/imported_rides.h"
#include "rides/ride_seasons.h"

namespace spokepad {

namespace {

// Everything an import found in its files before anything is written.
class ImportRun {
 public:
  // `present` and `names`: the diary's rides and names, which the files'
  // rides join (none where the rides are filed into season folders later).
  ImportRun(const CommandLine& line, RideTable present, const DiaryNames& names,
            CommandStreams streams, uint64_t streamedLimit)
      : line_(line),
        streams_(streams),
        streamedLimit_(streamedLimit),
        present_(std::move(present)),
        lists_(names) {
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
        if (line_.seasons) {
          // A row has a month and a day but no year: no season to file it in.
          problems_.push_back("spokepad: " + shownName +
                              ": CSV rows carry no year, so --seasons cannot file them; import "
                              "them with --data-dir DIR alone");
          usageRefused_ = true;
          return;
        }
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
    TellNameNotes();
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
  int FailureCode() const {
    if (unreadable_) return exit_code::kFailure;
    return usageRefused_ ? exit_code::kUsage : exit_code::kDataError;
  }
  const std::vector<std::string>& problems() const { return problems_; }

  // The new ride table, and how many rides it gained and left out as doubles.
  ImportedRides RidesAfter() {
    return JoinImportedRides(std::move(present_), std::move(incoming_), lists_,
                             {.replace = line_.replace, .allowDoubles = line_.allowDoubles});
  }

  const ImportLists& lists() const { return lists_; }
  const std::vector<IncomingRide>& incoming() const { return incoming_; }
  std::vector<IncomingRide> TakeIncoming() { return std::move(incoming_); }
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
        input.Pieces(), lists_,
        [&](const RideRecord& ride) {
          incoming_.push_back({.ride = ride, .identity = std::nullopt, .season = 0});
        },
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
    // Told at once: the file is read all the same.
    void TakeWarning(ActivityProblem warning) override {
      run_.streams_.err << Place(name_, warning.place, byteOffset_) << warning.message << '\n';
    }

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
                            << SportInWords(activity.sportName)
                            << " left out: not a bike ride (--any-sport takes it)\n";
          break;
        case ActivityOutcome::Empty:
          if (empties_++ == 0) firstEmpty_ = activity.place;
          break;
        case ActivityOutcome::LeftOut:
          leftOut_.Add(Place(name_, activity.place, byteOffset_) +
                       "an activity left out: " + made.message);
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
          run_.incoming_.push_back(
              {.ride = made.ride,
               .identity = ActivityIdentity{.startUtc = *activity.startUtc, .meters = made.meters},
               .season = made.year});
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
      if (empties_ > 0) {
        // One line however many: a device that leaves empty tracks leaves
        // them by the thousand.
        run_.streams_.err << Place(name_, firstEmpty_, byteOffset_)
                          << "an activity without any track point left out as empty";
        if (empties_ > 1) run_.streams_.err << ", and " << GroupedCount(empties_ - 1) << " more";
        run_.streams_.err << '\n';
      }
      // Told only of a file that is taken: of one refused, its problems.
      if (lines_.empty()) {
        for (const std::string& line : leftOut_.told()) run_.streams_.err << line << '\n';
        if (leftOut_.untold() > 0) {
          run_.streams_.err << name_ << ": " << leftOut_.untold() << " more activities left out\n";
        }
      }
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
    FileLines leftOut_;  // sound activities that are no ride, with why
    std::string notAnActivity_;
    uint64_t activities_ = 0;
    uint64_t empties_ = 0;
    int64_t firstEmpty_ = 0;
    bool stopped_ = false;
  };

  // The names this file gave that the PC character set keeps in another
  // form, each told once, as the file is done.
  void TellNameNotes() {
    for (; notesTold_ < lists_.notes.size(); ++notesTold_) {
      streams_.err << lists_.notes[notesTold_] << '\n';
    }
  }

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
  std::vector<IncomingRide> incoming_;
  std::vector<std::string> problems_;
  bool unreadable_ = false;
  bool usageRefused_ = false;  // a CSV file given with --seasons
  size_t otherYears_ = 0;
  size_t notesTold_ = 0;
  bool optionsPlaced_ = false;
  bool optionsOk_ = true;
  std::array<int, 4> optionPositions_{};
};

void TellOtherYears(const ImportRun& run, const CommandLine& line, CommandStreams streams) {
  if (run.otherYears() > 0) {
    streams.err << run.otherYears() << (run.otherYears() == 1 ? " activity" : " activities")
                << " of other years than " << *line.year << " left out\n";
  }
}

}  // namespace

int RunImportCommand(const CommandLine& line, DataFolder& folder, CommandStreams streams,
                     uint64_t streamedLimit) {
  ImportRun run(line, ReadDiaryRides(folder), ReadAllDiaryNames(folder), streams, streamedLimit);
  for (const std::string& name : line.inputFiles) run.ReadFile(name);
  if (run.failed()) {
    for (const std::string& problem : run.problems()) streams.err << problem << '\n';
    return run.FailureCode();
  }
  // One folder is one season: rides of several years in it would be
  // reported as one year.
  if (!line.year) {
    const std::map<int, size_t> seasons = CountSeasons(run.incoming());
    if (seasons.size() > 1) {
      streams.err << SeveralSeasonsLine(seasons) << '\n';
      return exit_code::kDataError;
    }
  }
  const ImportedRides after = run.RidesAfter();
  const size_t added = after.added;
  TellOtherYears(run, line, streams);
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
  streams.err << ImportSummary(added, after.doubles) << '\n';
  return exit_code::kOk;
}

int RunSeasonsImport(const CommandLine& line, CommandStreams streams, uint64_t streamedLimit) {
  // The option names are placed in empty lists here only to be checked
  // once; each season folder places them again in its own lists.
  ImportRun run(line, RideTable{}, DiaryNames{}, streams, streamedLimit);
  for (const std::string& name : line.inputFiles) run.ReadFile(name);
  if (run.failed()) {
    for (const std::string& problem : run.problems()) streams.err << problem << '\n';
    return run.FailureCode();
  }
  TellOtherYears(run, line, streams);
  return FileIntoSeasons(line, run.TakeIncoming(), streams);
}

}  // namespace spokepad
