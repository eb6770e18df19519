// What main hands the command line to: help, version and usage errors are
// answered here, the commands that need no terminal are carried out here,
// and only a plain start is left to the interactive program.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_results.h"

namespace spokepad {

// Gives the exit code when the command line has been dealt with; none when
// the interactive program is to run, with its data folder in `dataDir`.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, CommandStreams streams,
                                  std::filesystem::path& dataDir);
// The same, with the units and date order the program is to show in
// `display` as well.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, CommandStreams streams,
                                  std::filesystem::path& dataDir, DisplayChoice& display);

// The choice SPOKEPAD_UNITS and SPOKEPAD_DATES make (unset or empty: the
// defaults), or the usage error of a word that is neither choice.
std::variant<DisplayChoice, UsageError> DisplayChoiceFromEnvironment();

// Carries out one of the commands without a terminal (export, import,
// report, chart) on the diary in `dataDir`; gives the exit code.
int RunCommand(const CommandLine& line, const std::filesystem::path& dataDir,
               CommandStreams streams);

}  // namespace spokepad
