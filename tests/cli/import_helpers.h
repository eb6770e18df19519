// Running `spokepad import` in a test, and the files around it.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command_line.h"
#include "rides/ride_file.h"

namespace spokepad::test {

struct ImportOutcome {
  int code = -1;
  std::string out;
  std::string err;
};

// `spokepad COMMAND --data-dir DIR ARGS...`, standard input from `input`.
inline ImportOutcome RunCommandIn(const std::filesystem::path& dataDir, const std::string& command,
                                  std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), {"spokepad", command, "--data-dir", dataDir.string()});
  std::ostringstream out, err;
  std::istringstream in(input);
  std::filesystem::path chosen;
  std::optional<int> code = RunCommandLine(args, CommandStreams{out, err, in}, chosen);
  return {code.value_or(-1), out.str(), err.str()};
}

inline ImportOutcome Import(const std::filesystem::path& dataDir, std::vector<std::string> args,
                            const std::string& input = "") {
  return RunCommandIn(dataDir, "import", std::move(args), input);
}

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline RideTable Rides(const std::filesystem::path& dataDir) {
  return DecodeRideFile(Slurp(dataDir / "RIDEDATA.SP"));
}

// What a command prints on its standard output; fails the test when it fails.
inline std::string RunTool(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

// The lengths in metres that GeographicLib's Python port measures, one per
// track of a GPX or TCX file (or one for a file of FIT record positions).
inline std::vector<double> ReferenceLengths(const std::filesystem::path& file) {
  std::istringstream lines(RunTool(std::string(SPOKEPAD_PYTHON) + " " +
                                   SPOKEPAD_TRACK_LENGTH_SCRIPT + " " + file.string()));
  std::vector<double> lengths;
  double meters;
  while (lines >> meters) lengths.push_back(meters);
  return lengths;
}

// The rides' TZ for the length of a test.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace spokepad::test
