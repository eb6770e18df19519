// A command timed and measured from a small process of its own.
//
// A child forked from a benchmark that holds a big diary in memory starts
// with the benchmark's pages mapped, and the kernel keeps the largest resident
// set a process ever had across its exec: the command's peak would be the
// benchmark's. So the benchmark first execs itself as a small relay
// ("--measured-run FD OUT COMMAND..."), which forks the command from its own
// few pages, waits for it and writes its status, time and peak to FD.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "exec_writing_to.h"

namespace spokepad {

inline constexpr const char* kMeasuredRunWord = "--measured-run";

struct MeasuredRun {
  bool ok = false;  // the command ended with status 0
  double ms = 0;
  long peakKiB = 0;
};

// In the relay: argv is {self, "--measured-run", FD, OUT, COMMAND...}.
[[noreturn]] inline void MeasuredRunMain(int argc, char** argv) {
  const int report = std::atoi(argv[2]);
  const std::vector<std::string> command(argv + 4, argv + argc);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(report);
    ExecWritingTo(command, argv[3]);
  }
  int status = 0;
  rusage usage{};
  const bool waited = pid > 0 && wait4(pid, &status, 0, &usage) == pid;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const int ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%d %.6f %ld\n", ok, ms, usage.ru_maxrss);
  if (write(report, line, static_cast<size_t>(n)) != n) _exit(1);
  _exit(0);
}

// In the benchmark: runs `command` through the relay, standard output to `out`.
inline MeasuredRun RunMeasured(const std::vector<std::string>& command,
                               const std::filesystem::path& out) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t relay = fork();
  if (relay == 0) {
    close(pipeEnds[0]);
    std::vector<std::string> words = {"/proc/self/exe", kMeasuredRunWord,
                                      std::to_string(pipeEnds[1]), out.string()};
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string text;
  char buffer[128];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  if (relay < 0 || waitpid(relay, &status, 0) != relay) return {};
  MeasuredRun run;
  int ok = 0;
  if (std::sscanf(text.c_str(), "%d %lf %ld", &ok, &run.ms, &run.peakKiB) != 3) return {};
  run.ok = ok == 1;
  return run;
}

}  // namespace spokepad
