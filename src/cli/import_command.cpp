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
#include "activities/xml_activities.h"
#include "cli/diary_folder.h"
#include "cli/import_progress.h"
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

// The activities of other sports an import left out, by the sport's name
// as the files give it; past a few names the rest are counted together, so
// that a hostile file of a million names costs no more.
class OtherSports {
 public:
  void Add(const std::string& sport, size_t count = 1) {
    total_ += count;
    const std::string name = sport.empty() ? "unnamed" : ShownField(sport);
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
  ImportRun(const CommandLine& line, DataFolder& folder, CommandStreams streams,
            uint64_t streamedLimit, ImportProgress& progress)
      : line_(line),
        streams_(streams),
        streamedLimit_(streamedLimit),
        // A --replace that left out a file would throw its rides away.
        strict_(line.strict || line.replace),
        progress_(progress),
        present_(ReadDiaryRides(folder)),
        lists_(ReadAllDiaryNames(folder)) {
    choice_.year = line.year;
    choice_.anySport = line.anySport;
  }

  void TakeFile(const std::string& name, ImportInput& input, ImportFormat format,
                FileOrigin origin) override {
    progress_.Erase();
    const std::string shownName = ShownText(name);
    FileStart start = StartFile();
    FileLines lines;
    bool noRideFile = false;
    switch (format) {
      case ImportFormat::Csv:
      case ImportFormat::Packed:
        noRideFile = ReadCsv(shownName, input, lines, origin.found);
        break;
      case ImportFormat::Fit: {
        ActivityTaking taking(*this, shownName, true, lines);
        DecodeFit(input.Pieces(), taking);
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
        ReadXmlActivities(input, taking);
        noRideFile = taking.Finish();
        break;
      }
    }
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

  // The new ride table, and how many rides it gained and left out as doubles.
  ImportedRides RidesAfter() {
    return JoinImportedRides(std::move(present_), std::move(incoming_), lists_,
                             {.replace = line_.replace, .allowDoubles = line_.allowDoubles});
  }

  const ImportLists& lists() const { return lists_; }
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
    size_t otherYears = 0;
    std::optional<ImportLists> lists;
    bool optionsPlaced = false;
  };

  FileStart StartFile() {
    fileSports_ = OtherSports();
    // The lists are small (at most 19 bikes and 59 names of each other
    // kind), and a file left out must not leave its names in them.
    return {incoming_.size(), otherYears_, strict_ ? std::nullopt : std::optional(lists_),
            optionsPlaced_};
  }

  void LeaveOut(FileStart& start) {
    incoming_.resize(start.rides);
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
  bool ReadCsv(const std::string& name, ImportInput& input, FileLines& lines, bool found) {
    CsvReading reading = ReadCsvRides(
        input.Pieces(), lists_, [&](const RideRecord& ride) { incoming_.push_back(ride); },
        [&](const ImportProblem& problem) { lines.Add(CsvProblemLine(name, problem)); });
    if (found && reading.namesNoColumn) {
      lines = FileLines();
      return true;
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
          run_.fileSports_.Add(activity.sportName);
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
  uint64_t streamedLimit_;
  bool strict_;
  ImportProgress& progress_;
  RideTable present_;
  ImportLists lists_;
  ActivityChoice choice_;
  std::vector<RideRecord> incoming_;
  std::vector<std::string> heldProblems_;
  std::vector<std::string> commandProblems_;
  FileTally tally_;
  size_t filesDone_ = 0;
  size_t otherYears_ = 0;
  OtherSports otherSports_;
  OtherSports fileSports_;
  bool optionsPlaced_ = false;
  bool optionsOk_ = true;
  bool optionProblemsTold_ = false;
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

}  // namespace

int RunImportCommand(const CommandLine& line, DataFolder& folder, CommandStreams streams,
                     uint64_t streamedLimit) {
  const bool shown = ProgressShown(streams.err);
  ImportProgress progress(streams.err, shown, shown ? CountImportFiles(line.inputFiles) : 0);
  ImportRun run(line, folder, streams, streamedLimit, progress);
  ReadImportSources(line.inputFiles, streams.in, streamedLimit, run);
  progress.Erase();
  if (run.failed()) {
    run.TellHeldProblems();
    return run.WorstCode() == exit_code::kOk ? exit_code::kDataError : run.WorstCode();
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
  TellLeftOut(run, streams.err);
  return run.WorstCode();
}

}  // namespace spokepad
