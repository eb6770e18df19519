#include "cli/run_command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/data_folder_startup.h"
#include "cli/commands.h"
#include "linux/posix_data_folder.h"
#include "platform/data_files.h"
#include "platform/diary_snapshot.h"
#include "platform/file_replacement.h"
#include "platform/folder_lock.h"
#include "platform/runtime_error.h"
#include "reports/printer_setup.h"

namespace spokepad {

namespace {

// None when the folder is there; else the one line that says why not.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& dir) {
  std::error_code error;
  const auto status = std::filesystem::status(dir, error);
  if (!std::filesystem::exists(status)) {
    return "data folder '" + dir.string() + "' does not exist";
  }
  if (!std::filesystem::is_directory(status)) {
    return "data folder '" + dir.string() + "' is not a folder";
  }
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
  streams.err << "spokepad: cannot write standard output\n";
  return exitCode == exit_code::kOk ? exit_code::kFailure : exitCode;
}

}  // namespace

int WriteOutputFile(const std::filesystem::path& path, std::string_view bytes,
                    CommandStreams streams) {
  PosixDataFolder folder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  AtomicFileWriter file;
  // The user's own path: written wherever its links lead, as he asked.
  SystemStatus written;
  if (auto begun = file.Begin(folder, folder.path() / path.filename(), LinkReach::kAnywhere);
      !begun)
    written = begun.error().error;
  if (written) written = file.Write(bytes);
  if (written) written = file.Commit();
  TellLateFailures(folder, streams.err);
  if (written) return exit_code::kOk;
  const int err = written.error().number;
  streams.err << "spokepad: cannot write " << path.string() << ": " << std::strerror(err) << '\n';
  // Over the file-size limit (ulimit -f) is the disk write error, as a data
  // file's would be.
  return err == EFBIG ? rte::kDiskWrite : exit_code::kFailure;
}

namespace {

// The commands that write the diary: they hold the writer's lock for their
// run, and only they finish a save that a kill left half done.
bool WritesTheDiary(CommandKind kind) {
  return kind == CommandKind::Import;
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
    streams.err << "spokepad: --output " << line.output->string()
                << " is a file of the diary itself; nothing was written\n";
    return exit_code::kFailure;
  }
  PosixDataFolder folder(dataDir);
  try {
    if (WritesTheDiary(line.kind)) {
      FolderLock writerLock;
      const WriterOpening how{.wait = line.wait, .refusalEnd = "; nothing was imported"};
      if (int refused = OpenDiaryForWriting(folder, how, streams.err, writerLock); refused != 0)
        return refused;
      int result = RunOnFolder(line, folder, streams);
      TellLateFailures(folder, streams.err);
      return result;
    }
    // The readers work on the diary as one moment saw it, so that a save
    // beside them is never seen half done and never waits for them long.
    std::unique_ptr<DiarySnapshot> snapshot = DiarySnapshot::Take(folder, DiaryFiles());
    return RunOnFolder(line, *snapshot, streams);
  } catch (const DataFileError& error) {
    streams.out.flush();
    streams.err << "spokepad: " << error.Line() << '\n';
    return exit_code::kFailure;
  } catch (const DiaryLockLost& lost) {
    // Another writer may have the diary now: nothing more is written.
    streams.out.flush();
    streams.err << "spokepad: " << lost.Line("this import") << '\n';
    return kDiaryOpenElsewhereExit;
  } catch (const RuntimeError& error) {
    streams.out.flush();
    streams.err << "spokepad: " << error.what() << '\n';
    return error.code();
  } catch (const std::exception& error) {
    streams.out.flush();
    streams.err << "spokepad: " << error.what() << '\n';
    return exit_code::kInternal;
  }
}

std::optional<int> RunCommandLine(const std::vector<std::string>& args, CommandStreams streams,
                                  std::filesystem::path& dataDir) {
  auto parsed = ParseCommandLine(args);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    streams.err << "spokepad: " << error->message << '\n' << UsageText();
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
  if (line.kind == CommandKind::Interactive) return std::nullopt;
  return CheckedOutput(streams, RunCommand(line, dataDir, streams));
}

}  // namespace spokepad
