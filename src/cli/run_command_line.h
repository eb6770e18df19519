// What main hands the command line to: help, version and usage errors are
// answered here, the commands that need no terminal are carried out here,
// and only a plain start is left to the interactive program.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/data_folder_startup.h"
#include "cli/command_line.h"

namespace spokepad {

namespace exit_code {
inline constexpr int kOk = 0;
// The command could not be carried out (no such data folder, a file that
// cannot be written, nothing to draw).
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;
// The import file has bad rows; nothing was changed.
inline constexpr int kDataError = 65;
// A fault of the program itself.
inline constexpr int kInternal = kInternalFaultExit;
// The diary is open in another process that writes it; nothing was changed.
inline constexpr int kOpenElsewhere = kDiaryOpenElsewhereExit;
}  // namespace exit_code

struct CommandStreams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
};

// Gives the exit code when the command line has been dealt with; none when
// the interactive program is to run, with its data folder in `dataDir`.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, CommandStreams streams,
                                  std::filesystem::path& dataDir);

// Carries out one of the commands without a terminal (export, import,
// report, chart) on the diary in `dataDir`; gives the exit code.
int RunCommand(const CommandLine& line, const std::filesystem::path& dataDir,
               CommandStreams streams);

}  // namespace spokepad
