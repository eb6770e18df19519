#include "cli/import_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>

#include "activities/activity_ride.h"
#include "activities/file_problems.h"
#include "activities/fit_decoder.h"
#include "activities/import_input.h"
#include "activities/import_sources.h"
#include "activities/sport_names.h"
#include "activities/xml_activities.h"
#include "cli/diary_addition.h"
#include "cli/diary_folder.h"
#include "cli/import_commit.h"
#include "cli/import_progress.h"
#include "cli/season_import.h"
#include "lists/diary_names.h"
#include "platform/shown_text.h"
#include "rides/csv_import.h"
#include "rides/import_names.h"
#include "rides/imported_rides.h"
#include "rides/listed_rides.h"
#include "rides/ride_seasons.h"

namespace spokepad {

namespace {

// A sport as the summary counts it: its name, or what a bare number is
// ("1 unknown sport code 9").
std::string SportForSummary(const std::string& sport) {
  const std::string words = SportInWords(sport);
  if (words.rfind("an ", 0) == 0) return words.substr(3);
  return ShownField(sport);
}

// The activities of other sports an import left out, by the sport's name
// as the files give it; past a few names the rest are counted together, so
// that a hostile file of a million names costs no more.
class OtherSports {
 public:
  void Add(const std::string& sport, size_t count = 1) {
    total_ += count;
    const std::string name = sport.empty() ? "unnamed" : SportForSummary(sport);
    auto found = bySport_.find(name);
    if (found == bySport_.end() && bySport_.size() >= kMostNames) {
      otherNames_ += count;
      return;
    }
    bySport_[name] += count;
  }
  void Merge(const OtherSports& other) {
    for (const auto& [name, count] : other.bySport_) Add(name, count);
    total_ += other.otherNames_;
    otherNames_ += other.otherNames_;
  }
  size_t total() const { return total_; }

  // "3 activities of other sports left out (2 running, 1 swimming)".
  std::string Line() const {
    std::vector<std::pair<std::string, size_t>> sports(bySport_.begin(), bySport_.end());
    std::stable_sort(sports.begin(), sports.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = std::to_string(total_) + (total_ == 1 ? " activity" : " activities") +
                       " of other sports left out (";
    for (size_t i = 0; i < sports.size(); ++i) {
      if (i > 0) text += ", ";
      text += std::to_string(sports[i].second) + " " + sports[i].first;
    }
    if (otherNames_ > 0) text += ", " + std::to_string(otherNames_) + " of other names";
    return text + ")";
  }

 private:
  static constexpr size_t kMostNames = 12;
  std::map<std::string, size_t> bySport_;
  size_t otherNames_ = 0;
  size_t total_ = 0;
};

// How the files of one import went, for the summary and the exit code.
struct FileTally {
  size_t read = 0;     // read whole, their rides taken
  size_t skipped = 0;  // no ride file, or nothing to read
  size_t withProblems = 0;
  size_t unreadable = 0;
};

// Everything an import found in its files before anything is written.
// Without --strict a file with problems is left out whole (its rides, the
// names it added, its counts) and the others go on; with it, any problem
// stops the import as a whole.
class ImportRun final : public ImportFileVisitor {
 public:
  // `present` and `names`: the diary's rides and names, which the files'
  // rides join (none where the rides are filed into season folders later).
  ImportRun(const CommandLine& line, RideTable present, const DiaryNames& names,
            CommandStreams streams, ImportProgress& progress)
      : line_(line),
        streams_(streams),
        // A --replace that left out a file would throw its rides away.
        strict_(line.strict || line.replace),
        progress_(progress),
        present_(std::move(present)),
        lists_(names) {
    choice_.year = line.year;
    choice_.anySport = line.anySport;
  }

  void TakeFile(const std::string& name, ImportInput& input, ImportFormat format, FileOrigin origin,
                const ActivityReading& activities) override {
    progress_.Erase();
    const std::string shownName = ShownText(name);
    FileStart start = StartFile();
    FileLines lines;
    bool noRideFile = false;
    switch (format) {
      case ImportFormat::Csv:
      case ImportFormat::Packed:
        noRideFile = ReadCsv(name, shownName, input, lines, origin.found);
        if (seasonsRefused_) {
          // A diary's row has a month and a day but no year: no season to
          // file it in. An activity list's rows have their years.
          seasonsRefused_ = false;
          LeaveOut(start);
          commandProblems_.push_back("spokepad: " + shownName +
                                     ": CSV rows carry no year, so --seasons cannot file them; "
                                     "import them with --data-dir DIR alone");
          usageRefused_ = true;
          return;
        }
        break;
      case ImportFormat::Fit: {
        ActivityTaking taking(*this, shownName, true, lines);
        activities.Read(input, format, taking);
        noRideFile = taking.Finish();
        break;
      }
      case ImportFormat::Xml: {
        // Other XML in a folder or an archive (a list of media, settings) is
        // no ride file; named itself, it is told why it gives none.
        if (origin.found && !input.XmlRootIsActivity()) {
          noRideFile = true;
          break;
        }
        ActivityTaking taking(*this, shownName, false, lines);
        activities.Read(input, format, taking);
        noRideFile = taking.Finish();
        break;
      }
    }
    TellNameNotes();
    if (input.tooLarge()) {
      // What was read of it is no file: only the limit is told.
      LeaveOut(start);
      Tell(shownName + ": more than " + SizeText(input.limit()) +
           (origin.inPacked ? ", the most read of one file inside an archive"
                            : ", the most read from standard input, a pipe or a device"));
      ++tally_.unreadable;
      return;
    }
    if (noRideFile && lines.empty() && input.readable()) {
      LeaveOut(start);
      if (format != ImportFormat::Fit) {
        streams_.err << shownName << ": no ride file (FIT, GPX, TCX or CSV of rides), skipped\n";
      }
      ++tally_.skipped;
      return;
    }
    const bool problems = !lines.empty() || input.damaged();
    for (const std::string& line : lines.told()) Tell(line);
    if (lines.untold() > 0) Tell(shownName + ": " + UntoldProblemsText(lines.untold()));
    if (!input.readable()) {
      Tell(shownName + ": cannot be read to its end" + ReadFailureText(input));
    }
    if (!input.readable() && !input.damaged()) {
      LeaveOut(start);
      ++tally_.unreadable;
    } else if (problems) {
      LeaveOut(start);
      ++tally_.withProblems;
    } else {
      otherSports_.Merge(fileSports_);
      ++tally_.read;
      if (format == ImportFormat::Fit || format == ImportFormat::Xml) {
        listed_.FileRead(name, start.rides, incoming_.size());
      }
    }
    progress_.Update(filesDone_, incoming_.size());
  }

  void CannotRead(const std::string& name, const std::string& why) override {
    progress_.Erase();
    Tell(ShownText(name) + ": " + why);
    ++tally_.unreadable;
  }
  void Damaged(const std::string& name, const std::string& why) override {
    progress_.Erase();
    Tell(ShownText(name) + ": " + why);
    ++tally_.withProblems;
  }
  void Skipped(const std::string& name, const std::string& why) override {
    progress_.Erase();
    streams_.err << ShownText(name) << ": " << why << '\n';
    ++tally_.skipped;
  }
  void DiskFileDone() override {
    ++filesDone_;
    progress_.Update(filesDone_, incoming_.size());
  }

  // True when nothing may be saved: a problem of the command line itself,
  // or under --strict any problem at all.
  // Where no file could be read at all, there is nothing to import and
  // the problems are the whole answer, as under --strict.
  bool failed() const {
    const bool anyFailed = tally_.unreadable > 0 || tally_.withProblems > 0;
    return !commandProblems_.empty() || (anyFailed && (strict_ || tally_.read == 0));
  }
  int WorstCode() const {
    if (usageRefused_) return exit_code::kUsage;
    if (tally_.unreadable > 0) return exit_code::kFailure;
    if (tally_.withProblems > 0 || !commandProblems_.empty()) return exit_code::kDataError;
    return exit_code::kOk;
  }
  // Under --strict, and for the command line's problems: every problem,
  // told at the end.
  void TellHeldProblems() const {
    for (const std::string& problem : heldProblems_) streams_.err << problem << '\n';
    for (const std::string& problem : commandProblems_) streams_.err << problem << '\n';
  }

  // Once every file is read: an activity list's rows give way to the
  // activity files they name where those were read.
  void SettleListedRides() {
    for (const auto& other : listed_.Settle(incoming_, line_.bike.has_value())) {
      TellListedOtherSport(ShownText(other.list), other.type, other.count);
      otherSports_.Add(other.type, other.count);
    }
  }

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
  const OtherSports& otherSports() const { return otherSports_; }
  const FileTally& tally() const { return tally_; }
  bool replace() const { return line_.replace; }

 private:
  // The problem lines of one file, the first few kept.
  using FileLines = FileProblems<std::string>;

  // What stood before a file, to be put back when the file is left out.
  struct FileStart {
    size_t rides = 0;
    size_t listedRows = 0;
    size_t otherYears = 0;
    std::optional<ImportLists> lists;
    bool optionsPlaced = false;
  };

  FileStart StartFile() {
    fileSports_ = OtherSports();
    // The lists are small (at most 19 bikes and 59 names of each other
    // kind), and a file left out must not leave its names in them.
    return {incoming_.size(), listed_.rows(), otherYears_,
            strict_ ? std::nullopt : std::optional(lists_), optionsPlaced_};
  }

  void LeaveOut(FileStart& start) {
    incoming_.resize(start.rides);
    listed_.KeepFirst(start.listedRows);
    otherYears_ = start.otherYears;
    if (start.lists) lists_ = std::move(*start.lists);
    if (!start.optionsPlaced) optionsPlaced_ = false;
  }

  // A problem line: held for the end under --strict (as nothing goes in,
  // the problems are the whole answer), else told at once.
  void Tell(std::string line) {
    if (strict_) {
      heldProblems_.push_back(std::move(line));
    } else {
      streams_.err << line << '\n';
    }
  }

  static std::string ReadFailureText(const ImportInput& input) {
    if (input.readError() != 0) return std::string(": ") + std::strerror(input.readError());
    if (!input.readFailure().empty()) return ": " + input.readFailure();
    return std::string();
  }

  static std::string SizeText(uint64_t bytes) {
    constexpr uint64_t kGiB = uint64_t{1} << 30;
    if (bytes % kGiB == 0) return std::to_string(bytes / kGiB) + " GiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  }

  // True when the file is no CSV of rides and was found in a folder or an
  // archive, where it is passed over rather than refused.
  // `rawName`: the file's name as the walk gives it, which an activity
  // list's file names are matched against; `name` as it is shown.
  bool ReadCsv(const std::string& rawName, const std::string& name, ImportInput& input,
               FileLines& lines, bool found) {
    bool rowsWithoutYear = false;
    CsvReading reading = ReadCsvRides(
        input.Pieces(), lists_,
        [&](const RideRecord& ride) {
          if (line_.seasons) {
            rowsWithoutYear = true;
            return;
          }
          incoming_.push_back({.ride = ride, .identity = std::nullopt, .season = 0});
        },
        [&](const ImportProblem& problem) { lines.Add(CsvProblemLine(name, problem)); },
        {.year = line_.year,
         .anySport = line_.anySport,
         .listUnits = line_.listUnits,
         .onListedRide = [&](const ListRow& row) { return TakeListedRide(rawName, row); }});
    if (found && reading.namesNoColumn) {
      lines = FileLines();
      return true;
    }
    if (line_.seasons && (rowsWithoutYear || (!reading.activityList && !found))) {
      seasonsRefused_ = true;
      return false;
    }
    otherYears_ += reading.otherYears;
    for (const auto& [type, count] : reading.otherSports) {
      TellListedOtherSport(name, type, count);
      fileSports_.Add(type, count);
    }
    if (!reading.ignoredColumns.empty()) {
      std::string names;
      for (const std::string& column : reading.ignoredColumns) {
        if (!names.empty()) names += ", ";
        names += QuotedField(column);
      }
      streams_.err << name << ":" << reading.headerLine << ": columns ignored: " << names << '\n';
    }
    return false;
  }

  void TellListedOtherSport(const std::string& list, const std::string& type, size_t count) {
    streams_.err << list << ": " << count << (count == 1 ? " activity" : " activities") << " of "
                 << QuotedField(type) << " left out: not a bike ride (--any-sport takes it)\n";
  }

  // A ride of an activity list: held while its activity file may still be
  // read, else taken with its year as its season.
  bool TakeListedRide(const std::string& listName, const ListRow& row) {
    if (!row.file.empty() && listed_.Add(listName, row)) return true;
    if (row.outcome != ListRowOutcome::Ride) return false;
    incoming_.push_back({.ride = row.ride, .identity = std::nullopt, .season = row.year});
    return true;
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
          run_.fileSports_.Add(activity.sportName);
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

    // At the end of the file: its lines, and the notes of a file without
    // rides. True for a sound file that is no activity (told here).
    bool Finish() {
      if (!fileProblems_.empty()) {
        run_.incoming_.resize(ridesBefore_);
        run_.otherYears_ = otherYearsBefore_;
        lines_ = std::move(fileProblems_);
        return false;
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
        return lines_.empty() && byteOffset_;
      }
      if (activities_ == 0) run_.streams_.err << name_ << ": no activity in the file\n";
      return false;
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
        // Told once, though a file left out places them again.
        if (!optionProblemsTold_) {
          commandProblems_.push_back("--" + std::string(kImportListWords[list]) + ": " +
                                     placed.problem);
        }
        optionsOk_ = false;
        continue;
      }
      optionPositions_[list] = *placed.position;
    }
    optionProblemsTold_ = !optionsOk_;
    return optionsOk_;
  }

  const CommandLine& line_;
  CommandStreams streams_;
  bool strict_;
  ImportProgress& progress_;
  RideTable present_;
  ImportLists lists_;
  ActivityChoice choice_;
  std::vector<IncomingRide> incoming_;
  std::vector<std::string> heldProblems_;
  std::vector<std::string> commandProblems_;
  FileTally tally_;
  size_t filesDone_ = 0;
  size_t otherYears_ = 0;
  size_t notesTold_ = 0;
  bool usageRefused_ = false;    // a CSV file given with --seasons
  bool seasonsRefused_ = false;  // the file just read is one
  OtherSports otherSports_;
  OtherSports fileSports_;
  ListedRides listed_;
  bool optionsPlaced_ = false;
  bool optionsOk_ = true;
  bool optionProblemsTold_ = false;
  std::array<int, 4> optionPositions_{};
};

void TellOtherYears(const ImportRun& run, const CommandLine& line, CommandStreams streams) {
  if (run.otherYears() > 0) {
    streams.err << run.otherYears() << (run.otherYears() == 1 ? " activity" : " activities")
                << " of other years than " << *line.year << " left out\n";
  }
}

std::string FilesText(size_t count, std::string_view what) {
  return std::to_string(count) + (count == 1 ? " file " : " files ") + std::string(what);
}

// The lines after the count of rides: what was left out, and which files
// gave nothing; none where everything went in.
void TellLeftOut(const ImportRun& run, std::ostream& err) {
  if (run.otherSports().total() > 0) err << run.otherSports().Line() << '\n';
  const FileTally& tally = run.tally();
  if (tally.skipped > 0) err << FilesText(tally.skipped, "skipped") << '\n';
  if (tally.withProblems > 0) {
    err << FilesText(tally.withProblems, "with problems left out, none of their rides imported")
        << '\n';
  }
  if (tally.unreadable > 0) err << FilesText(tally.unreadable, "could not be read") << '\n';
}

// Whether to show the progress line: only where standard error is the
// process's own and a terminal.
bool ProgressShown(const std::ostream& err) {
  return &err == &std::cerr && isatty(STDERR_FILENO);
}

// The walk of the names given, its files decoded on `workers` threads and
// taken by `run` in their order, then the progress line gone and an
// activity list's rows settled against the files read. The exit code where
// nothing may be saved (the problems told), else none.
std::optional<int> ReadFilesInto(ImportRun& run, ImportProgress& progress, const CommandLine& line,
                                 std::istream& in, uint64_t streamedLimit, size_t workers) {
  {
    ParallelFileReading reading(run, workers);
    ReadImportSources(line.inputFiles, in, streamedLimit, reading);
    reading.Finish();
  }
  // The rows' lines (their other sports) are told below the line, not on it.
  progress.Erase();
  run.SettleListedRides();
  if (!run.failed()) return std::nullopt;
  run.TellHeldProblems();
  return run.WorstCode() == exit_code::kOk ? exit_code::kDataError : run.WorstCode();
}

}  // namespace

int RunImportCommand(const CommandLine& line, DataFolder& folder, CommandStreams streams,
                     uint64_t streamedLimit, size_t workers) {
  const bool shown = ProgressShown(streams.err);
  ImportProgress progress(streams.err, shown, shown ? CountImportFiles(line.inputFiles) : 0);
  // Without --replace the diary's rides are read only once the files are,
  // from the ride file opened here.
  std::optional<HeldRideFile> held;
  if (!line.replace) held.emplace(folder);
  ImportRun run(line, line.replace ? ReadDiaryRides(folder) : RideTable{},
                ReadAllDiaryNames(folder), streams, progress);
  const std::optional<int> refused =
      ReadFilesInto(run, progress, line, streams.in, streamedLimit, workers);
  if (refused) return *refused;
  // One folder is one season: rides of several years in it would be
  // reported as one year.
  if (!line.year) {
    const std::map<int, size_t> seasons = CountSeasons(run.incoming());
    if (seasons.size() > 1) {
      streams.err << SeveralSeasonsLine(seasons) << '\n';
      return exit_code::kDataError;
    }
  }
  if (!line.replace) {
    DiaryAddition addition(folder, *held, run.lists(), run.TakeIncoming(), line.allowDoubles);
    TellOtherYears(run, line, streams);
    if (addition.added() > 0 && !addition.Commit(streams)) return exit_code::kFailure;
    streams.err << ImportSummary(addition.added(), addition.doubles()) << '\n';
    TellLeftOut(run, streams.err);
    return run.WorstCode();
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
  TellLeftOut(run, streams.err);
  return run.WorstCode();
}

int RunSeasonsImport(const CommandLine& line, CommandStreams streams, uint64_t streamedLimit,
                     size_t workers) {
  // The option names are placed in empty lists here only to be checked
  // once; each season folder places them again in its own lists.
  const bool shown = ProgressShown(streams.err);
  ImportProgress progress(streams.err, shown, shown ? CountImportFiles(line.inputFiles) : 0);
  ImportRun run(line, RideTable{}, DiaryNames{}, streams, progress);
  const std::optional<int> refused =
      ReadFilesInto(run, progress, line, streams.in, streamedLimit, workers);
  if (refused) return *refused;
  TellOtherYears(run, line, streams);
  const int filed = FileIntoSeasons(line, run.TakeIncoming(), streams);
  TellLeftOut(run, streams.err);
  return filed == exit_code::kOk ? run.WorstCode() : filed;
}

}  // namespace spokepad
