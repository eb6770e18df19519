// A command line run in this process, as `spokepad ARGS` would run it, with
// what it printed and its exit code: the commands' tests check all three.
#pragma once
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command_line.h"
#include "support/test_rig.h"

namespace spokepad::test {

struct CommandResult {
  int code = -1;  // -1: the words were no command (the program would start)
  std::string out, err;
};

// Runs `spokepad ARGS` with `input` as its standard input.
inline CommandResult RunSpokepad(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "spokepad");
  std::ostringstream out, err;
  std::istringstream in(input);
  std::filesystem::path dataDir;
  const std::optional<int> code = RunCommandLine(args, CommandStreams{out, err, in}, dataDir);
  return {code.value_or(-1), out.str(), err.str()};
}

// The same over the rig's diary (`--data-dir` and its folder after ARGS).
inline CommandResult RunSpokepad(const TestRig& rig, std::vector<std::string> args,
                                 const std::string& input = "") {
  args.push_back("--data-dir");
  args.push_back(rig.dir.path().string());
  return RunSpokepad(std::move(args), input);
}

}  // namespace spokepad::test
