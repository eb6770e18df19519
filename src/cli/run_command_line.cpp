#include "cli/run_command_line.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/data_folder_startup.h"
#include "cli/commands.h"
#include "cli/import_command.h"
#include "cli/overlapped_file_writes.h"
#include "cli/seasons_command.h"
#include "linux/descriptor_output.h"
#include "linux/posix_data_folder.h"
#include "linux/straight_output.h"
#include "platform/runtime_error.h"
#include "platform/shown_text.h"
#include "reports/printer_setup_file.h"
#include "storage/data_files.h"
#include "storage/diary_snapshot.h"
#include "storage/file_replacement.h"
#include "storage/folder_lock.h"

namespace spokepad {

namespace {

// Why the system refuses a folder's path as too long: the whole path at
// PATH_MAX or past it, else one of its names past NAME_MAX.
std::string PathTooLong(const std::filesystem::path& dir) {
  const std::string named = "data folder " + QuotedField(dir.string());
  const size_t length = dir.native().size();
  if (length >= PATH_MAX) {
    return named + ": its path of " + std::to_string(length) +
           " bytes is too long; the system takes paths shorter than PATH_MAX (" +
           std::to_string(PATH_MAX) + " bytes)";
  }
  return named + ": a name in its path is too long; the system takes names of at most NAME_MAX (" +
         std::to_string(NAME_MAX) + " bytes)";
}

// None when the folder is there; else the one line that says why not.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& dir) {
  std::error_code error;
  const auto status = std::filesystem::status(dir, error);
  const std::string named = "data folder " + QuotedText(dir.string());
  // Only a name that leads nowhere is a folder that does not exist; any
  // other refusal is told as the system gives it.
  if (error && error.value() == ENAMETOOLONG) return PathTooLong(dir);
  if (error && error.value() != ENOENT && error.value() != ENOTDIR) {
    return named + " cannot be reached: " + std::strerror(error.value());
  }
  if (!std::filesystem::exists(status)) return named + " does not exist";
  if (!std::filesystem::is_directory(status)) return named + " is not a folder";
  return std::nullopt;
}

// True when writing `output` would replace one of the diary's own files (a
// mistyped --output would otherwise overwrite the ride file with CSV): a
// data file's name, in any letter case, in the data folder, or any path that
// leads to such a file.
bool OutputIsADataFile(const std::filesystem::path& output, const std::filesystem::path& dataDir) {
  std::vector<std::string> names = RewrittenDataFileNames();
  names.emplace_back(kPrinterSetupFileName);
  names.emplace_back(kReplacementJournalName);
  names.emplace_back(kFolderLockName);
  std::error_code error;
  const std::filesystem::path parent =
      output.has_parent_path() ? output.parent_path() : std::filesystem::path(".");
  const std::string name = output.filename().string();
  if (std::filesystem::equivalent(parent, dataDir, error)) {
    for (const std::string& dataName : names) {
      if (FileNamesMatch(name, dataName)) return true;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(dataDir, error)) {
    for (const std::string& dataName : names) {
      std::error_code same;
      if (FileNamesMatch(entry.path().filename().string(), dataName) &&
          std::filesystem::equivalent(output, entry.path(), same)) {
        return true;
      }
    }
  }
  return false;
}

// Without --data-dir: the folder SPOKEPAD_DATA_DIR names, else the current
// directory.
std::filesystem::path DefaultDataFolder(std::error_code& error) {
  const char* named = std::getenv("SPOKEPAD_DATA_DIR");
  if (named != nullptr && *named != '\0') return std::filesystem::path(named);
  return std::filesystem::current_path(error);
}

// Standard output that could not take everything (a full disk, a closed
// pipe) fails the command with a line that says so, whatever wrote to it.
int CheckedOutput(CommandStreams streams, int exitCode) {
  streams.out.flush();
  if (streams.out) return exitCode;
  // The program's own standard output knows why; another stream (a test's)
  // may not.
  const auto* kept = dynamic_cast<const DescriptorOutputBuffer*>(streams.out.rdbuf());
  const int reason = kept != nullptr ? kept->failure() : 0;
  streams.err << "spokepad: cannot write standard output"
              << (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string()) << '\n';
  return exitCode == exit_code::kOk ? exit_code::kFailure : exitCode;
}

// True when `path` names something there that is neither a regular file nor
// a folder (links followed): a terminal, a pipe, a device.
bool IsAStream(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

// Writes the output into its new file once it is begun: the first failure.
using FileFiller = std::function<SystemStatus(AtomicFileWriter&)>;

// A regular file is replaced by a whole new one (written beside it, flushed
// and renamed over it), its bytes written by `fill`; a stream has nothing
// beside it and takes the bytes of `make` as they come.
SystemStatus WriteOutput(const std::filesystem::path& path, const OutputMaker& make,
                         const FileFiller& fill, CommandStreams streams) {
  if (IsAStream(path)) {
    SystemStatus written = WriteStraightThrough(path, make);
    // Only a stream that became a file meanwhile is refused: that file is
    // written as any other.
    if (written || written.error().number != EEXIST) return written;
  }
  PosixDataFolder folder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  AtomicFileWriter file;
  // The user's own path: written wherever its links lead, as he asked.
  SystemStatus written;
  if (auto begun = file.Begin(folder, folder.path() / path.filename(), LinkReach::kAnywhere);
      !begun)
    written = begun.error().error;
  if (written) written = fill(file);
  if (written) written = file.Commit();
  TellLateFailures(folder, streams.err);
  return written;
}

// The exit code of an output written or not, with the line that tells why.
int WrittenOrTold(const std::filesystem::path& path, const SystemStatus& written,
                  CommandStreams streams) {
  if (written) return exit_code::kOk;
  const int err = written.error().number;
  streams.err << "spokepad: cannot write " << ShownText(path.string()) << ": " << std::strerror(err)
              << '\n';
  // Over the file-size limit (ulimit -f) is the disk write error, as a data
  // file's would be.
  return err == EFBIG ? rte::kDiskWrite : exit_code::kFailure;
}

}  // namespace

int WriteOutputFile(const std::filesystem::path& path, std::string_view bytes,
                    CommandStreams streams) {
  const OutputMaker make = [bytes](const PieceWriter& write) { write(bytes); };
  const FileFiller fill = [bytes](AtomicFileWriter& file) { return file.Write(bytes); };
  return WrittenOrTold(path, WriteOutput(path, make, fill, streams), streams);
}

int WriteOutputFile(const std::filesystem::path& path,
                    const std::function<void(FilledBuffers&)>& make, CommandStreams streams) {
  const OutputMaker straight = [&make](const PieceWriter& write) {
    FilledBuffersToPieces out(write);
    make(out);
  };
  // An output made in many buffers is written on a thread of its own while
  // its next buffers are made. Constructed after `file` and so gone before
  // it: a making that fails stops the writes before the file is abandoned.
  const FileFiller fill = [&make](AtomicFileWriter& file) {
    OverlappedFileWrites writes(file);
    make(writes);
    return writes.Finish();
  };
  return WrittenOrTold(path, WriteOutput(path, straight, fill, streams), streams);
}

namespace {

// The commands that write the diary: they hold the writer's lock for their
// run, and only they finish a save that a kill left half done.
bool WritesTheDiary(CommandKind kind) {
  return kind == CommandKind::Import;
}

// True when the diary is the current directory only because no folder was
// named.
bool InTheCurrentDirectory(const CommandLine& line) {
  const char* named = std::getenv("SPOKEPAD_DATA_DIR");
  return !line.dataDir && (named == nullptr || *named == '\0');
}

// True when any of the diary's files is in the folder, in any letter case.
bool HoldsADiary(DataFolder& folder) {
  const std::vector<std::string> names = RewrittenDataFileNames();
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    return FindDataFile(folder, name).has_value();
  });
}

int RunOnFolder(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  switch (line.kind) {
    case CommandKind::Export:
      return RunExport(line, folder, streams);
    case CommandKind::Import:
      return RunImport(line, folder, streams);
    case CommandKind::ReportText:
      return RunTextReport(line, folder, streams);
    case CommandKind::ReportSummary:
      return RunSummaryReport(line, folder, streams);
    case CommandKind::Chart:
      return RunChart(line, folder, streams);
    default:
      break;
  }
  streams.err << "spokepad: no such command\n";
  return exit_code::kInternal;
}

}  // namespace

int RunCommand(const CommandLine& line, const std::filesystem::path& dataDir,
               CommandStreams streams) {
  if (line.output && OutputIsADataFile(*line.output, dataDir)) {
    streams.err << "spokepad: --output " << ShownText(line.output->string())
                << " is a file of the diary itself; nothing was written\n";
    return exit_code::kFailure;
  }
  PosixDataFolder folder(dataDir);
  try {
    // Filed by year, the rides go to the season folders, each locked on
    // its own: the folder of --data-dir is not written.
    if (line.kind == CommandKind::Import && line.seasons) return RunSeasonsImport(line, streams);
    // Each season folder is read on its own: the folder of --data-dir is
    // only one of them, if any.
    if (line.kind == CommandKind::ReportSeasons) return RunSeasonsReport(line, streams);
    if (WritesTheDiary(line.kind)) {
      FolderLock writerLock;
      const WriterOpening how{.wait = line.wait, .refusalEnd = "; nothing was imported"};
      if (int refused = OpenDiaryForWriting(folder, how, streams.err, writerLock); refused != 0)
        return refused;
      // An import run in the wrong folder (the home folder, say) would
      // otherwise start a diary there without a word. A folder named on
      // the command line or in SPOKEPAD_DATA_DIR was chosen as it is.
      const bool heldADiary = !InTheCurrentDirectory(line) || HoldsADiary(folder);
      int result = RunOnFolder(line, folder, streams);
      if (!heldADiary && HoldsADiary(folder)) {
        streams.err << "spokepad: " << QuotedText(dataDir.string())
                    << " held no diary: this import started a new one there\n";
      }
      TellLateFailures(folder, streams.err);
      return result;
    }
    // The readers work on the diary as one moment saw it, so that a save
    // beside them is never seen half done and never waits for them long.
    std::unique_ptr<DiarySnapshot> snapshot = DiarySnapshot::Take(folder, DiaryFiles());
    return RunOnFolder(line, *snapshot, streams);
  } catch (const DataFileError& error) {
    // These lines are put together below, from names that may come from
    // anywhere: shown whole.
    streams.out.flush();
    streams.err << "spokepad: " << ShownText(error.Line()) << '\n';
    return exit_code::kFailure;
  } catch (const DiaryLockLost& lost) {
    // Another writer may have the diary now: nothing more is written.
    streams.out.flush();
    streams.err << "spokepad: " << lost.Line("this import") << '\n';
    return kDiaryOpenElsewhereExit;
  } catch (const RuntimeError& error) {
    streams.out.flush();
    streams.err << "spokepad: " << ShownText(error.what()) << '\n';
    return error.code();
  } catch (const std::exception& error) {
    streams.out.flush();
    streams.err << "spokepad: " << ShownText(error.what()) << '\n';
    return exit_code::kInternal;
  }
}

std::variant<DisplayChoice, UsageError> DisplayChoiceFromEnvironment() {
  DisplayChoice display;
  const char* units = std::getenv("SPOKEPAD_UNITS");
  if (units != nullptr && *units != '\0') {
    const std::optional<DistanceUnit> unit = DistanceUnitOf(units);
    if (!unit) return NotAUnit("SPOKEPAD_UNITS", units);
    display.units = *unit;
  }
  const char* dates = std::getenv("SPOKEPAD_DATES");
  if (dates != nullptr && *dates != '\0') {
    const std::optional<DateOrder> order = DateOrderOf(dates);
    if (!order) return NotADateOrder("SPOKEPAD_DATES", dates);
    display.dates = *order;
  }
  return display;
}

std::optional<int> RunCommandLine(const std::vector<std::string>& args, CommandStreams streams,
                                  std::filesystem::path& dataDir) {
  DisplayChoice display;
  return RunCommandLine(args, streams, dataDir, display);
}

std::optional<int> RunCommandLine(const std::vector<std::string>& args, CommandStreams streams,
                                  std::filesystem::path& dataDir, DisplayChoice& display) {
  auto parsed = ParseCommandLine(args);
  // A wrong word in the environment is told even where an option overrides
  // it, so that it does not wait to surprise the next run; help and the
  // version need neither.
  if (auto* line = std::get_if<CommandLine>(&parsed);
      line != nullptr && line->kind != CommandKind::Help && line->kind != CommandKind::Version) {
    auto environment = DisplayChoiceFromEnvironment();
    if (const auto* error = std::get_if<UsageError>(&environment)) {
      parsed = *error;
    } else {
      parsed = ParseCommandLine(args, std::get<DisplayChoice>(environment));
    }
  }
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    streams.err << "spokepad: " << error->message << '\n' << UsageHint() << '\n';
    return exit_code::kUsage;
  }
  const CommandLine& line = std::get<CommandLine>(parsed);
  if (line.kind == CommandKind::Help) {
    streams.out << UsageText();
    return CheckedOutput(streams, exit_code::kOk);
  }
  if (line.kind == CommandKind::Version) {
    streams.out << VersionText() << '\n';
    return CheckedOutput(streams, exit_code::kOk);
  }
  std::error_code error;
  dataDir = line.dataDir ? *line.dataDir : DefaultDataFolder(error);
  if (std::optional<std::string> problem = DataFolderProblem(dataDir)) {
    streams.err << "spokepad: " << *problem << '\n';
    return exit_code::kFailure;
  }
  display = line.display;
  if (line.kind == CommandKind::Interactive) return std::nullopt;
  return CheckedOutput(streams, RunCommand(line, dataDir, streams));
}

}  // namespace spokepad
