// What main hands the command line to: help, version and usage errors are
// answered here, the commands that need no terminal are carried out here,
// and only a plain start is left to the interactive program.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_results.h"

namespace spokepad {

// Gives the exit code when the command line has been dealt with; none when
// the interactive program is to run, with its data folder in `dataDir`.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, CommandStreams streams,
                                  std::filesystem::path& dataDir);

// Carries out one of the commands without a terminal (export, import,
// report, chart) on the diary in `dataDir`; gives the exit code.
int RunCommand(const CommandLine& line, const std::filesystem::path& dataDir,
               CommandStreams streams);

}  // namespace spokepad
