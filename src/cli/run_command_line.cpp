#include "cli/run_command_line.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/data_folder_startup.h"
#include "cli/commands.h"
#include "platform/data_files.h"
#include "platform/file_replacement.h"
#include "platform/posix_data_folder.h"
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

// Standard output that could not take everything (a full disk, a closed
// pipe) fails the command with a line that says so, whatever wrote to it.
int CheckedOutput(CommandStreams streams, int exitCode) {
  streams.out.flush();
  if (streams.out) return exitCode;
  streams.err << "spokepad: cannot write standard output\n";
  return exitCode == exit_code::kOk ? exit_code::kFailure : exitCode;
}

}  // namespace

bool WriteOutputFile(const std::filesystem::path& path, std::string_view bytes,
                     std::string& failure) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (file) file.close();
  if (!file) {
    failure = std::strerror(errno);
    return false;
  }
  return true;
}

int RunCommand(const CommandLine& line, const std::filesystem::path& dataDir,
               CommandStreams streams) {
  if (line.output && OutputIsADataFile(*line.output, dataDir)) {
    streams.err << "spokepad: --output " << line.output->string()
                << " is a file of the diary itself; nothing was written\n";
    return exit_code::kFailure;
  }
  try {
    PosixDataFolder folder(dataDir);
    // As at the program's start: a save that a kill left half done is
    // completed or undone before any data file is read.
    RecoverDataFolder(folder);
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
  dataDir = line.dataDir ? *line.dataDir : std::filesystem::current_path(error);
  if (std::optional<std::string> problem = DataFolderProblem(dataDir)) {
    streams.err << "spokepad: " << *problem << '\n';
    return exit_code::kFailure;
  }
  if (line.kind == CommandKind::Interactive) return std::nullopt;
  return CheckedOutput(streams, RunCommand(line, dataDir, streams));
}

}  // namespace spokepad
