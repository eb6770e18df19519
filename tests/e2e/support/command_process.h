// The built program run as a command in a process of its own, without a
// terminal: started, watched (it may stop itself, see the stop shim), let go
// on, and waited for with a limit. Its standard output and error go to files,
// so a slow reader never blocks it.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_rig.h"

namespace spokepad::e2e {

struct CommandOutcome {
  int code = -1;  // the exit code; -1 when a signal ended it
  std::string out;
  std::string err;
};

class CommandProcess {
 public:
  struct Options {
    // The current directory (the data folder unless --data-dir says).
    std::filesystem::path folder;
    // More environment (NAME=value).
    std::vector<std::string> environment;
    // Standard input (empty: none).
    std::string input;
    // RLIMIT_FSIZE in bytes (0: as inherited).
    long fileSizeLimit = 0;
    // SPOKEPAD_STOP_BEFORE for the stop shim ("save:3", say); empty: no shim.
    std::string stopBefore;
    // Run as this user and group (with no other groups) when the tests run
    // as root, whom permission bits do not stop; 0: as the tests run.
    uid_t asUser = 0;
  };

  CommandProcess(const std::vector<std::string>& args, const Options& options);
  // A process still running then is killed.
  ~CommandProcess();
  CommandProcess(const CommandProcess&) = delete;
  CommandProcess& operator=(const CommandProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Until the process has stopped itself; false when it ended first or the
  // limit passed.
  bool WaitUntilStopped(int limitMs = 10000);
  void Continue();
  // Its outcome once it has ended; none when the limit passes first.
  std::optional<CommandOutcome> WaitForExit(int limitMs = 15000);
  // What it has written to standard error so far.
  std::string ErrorSoFar() const;

 private:
  test::TempDir streams_;
  pid_t pid_ = -1;
  std::optional<CommandOutcome> outcome_;
};

// Runs the program to its end (at most `limitMs`); code -2 when it did not end.
CommandOutcome RunSpokepad(const std::vector<std::string>& args,
                           const CommandProcess::Options& options, int limitMs = 15000);

// Whether process `pid` is stopped, as /proc tells.
bool ProcessIsStopped(pid_t pid);

}  // namespace spokepad::e2e
