/*
 * Starts the program in a child process with its three standard streams on files in a temporary
 * folder, then polls it with waitpid until it stops or ends. Whichever wait sees the end keeps the
 * exit code and the contents of both output files in outcome_. A child can be reaped only once, so
 * WaitForExit and the destructor look at outcome_ before they touch the process id.
 */
#include "e2e/support/command_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "e2e/support/environment.h"

extern char** environ;

namespace spokepad::e2e {
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

using Clock = std::chrono::steady_clock;

}  // namespace

CommandProcess::CommandProcess(const std::vector<std::string>& args, const Options& options) {
  { std::ofstream(streams_.path() / "in", std::ios::binary) << options.input; }
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  std::vector<std::string> more = options.environment;
  if (!options.stopBefore.empty()) {
    more.push_back(std::string("LD_PRELOAD=") + SPOKEPAD_STOP_SHIM);
    more.push_back("SPOKEPAD_STOP_BEFORE=" + options.stopBefore);
    // A sanitized program lets a preloaded library come before its runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The added option comes last, so it wins over an inherited setting of the same name:
    // "detect_leaks=0" becomes "detect_leaks=0:verify_asan_link_order=0".
    more.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
                   "verify_asan_link_order=0");
  }
  SetVariables(environment, more);
  // envp and argv point into the strings of environment and words, so neither vector may change
  // from here on. All of it is built before the fork, which leaves the child nothing to allocate
  // before execve.
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> words{SPOKEPAD_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string in = (streams_.path() / "in").string();
  const std::string out = (streams_.path() / "out").string();
  const std::string err = (streams_.path() / "err").string();
  const std::string folder = options.folder.string();

  pid_ = fork();
  if (pid_ == 0) {
    int inFd = open(in.c_str(), O_RDONLY);
    int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Set-up failures end with 126 and a failed execve with 127, so a test sees them as ordinary
    // exit codes.
    if (inFd < 0 || outFd < 0 || errFd < 0) _exit(126);
    dup2(inFd, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    // No terminal: the commands never need one.
    setsid();
    if (options.fileSizeLimit > 0) {
      // Soft and hard limit are both lowered. The limit also holds for the files that take
      // standard output and error.
      rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                   static_cast<rlim_t>(options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.asUser != 0 && geteuid() == 0) {
      // Groups and group id must go first: after setuid the process no longer has the right to
      // change them.
      if (setgroups(0, nullptr) != 0 || setgid(options.asUser) != 0 || setuid(options.asUser) != 0)
        _exit(126);
    }
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
}

CommandProcess::~CommandProcess() {
  // With an outcome the child is already reaped, and its id may belong to another process by now.
  if (pid_ > 0 && !outcome_) {
    kill(pid_, SIGKILL);
    kill(pid_, SIGCONT);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

bool CommandProcess::WaitUntilStopped(int limitMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
  while (Clock::now() < end) {
    int status = 0;
    // WUNTRACED reports a stop as well as an end; WNOHANG returns at once when there is neither,
    // so that the time limit is kept.
    pid_t got = waitpid(pid_, &status, WUNTRACED | WNOHANG);
    if (got == pid_ && WIFSTOPPED(status)) return true;
    if (got == pid_) {
      outcome_ = CommandOutcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                                Slurp(streams_.path() / "out"), Slurp(streams_.path() / "err")};
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void CommandProcess::Continue() {
  kill(pid_, SIGCONT);
}

std::optional<CommandOutcome> CommandProcess::WaitForExit(int limitMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
  // Without WUNTRACED a stopped process counts as still running, and the wait goes on to the
  // limit. An outcome kept by WaitUntilStopped is returned at once.
  while (!outcome_ && Clock::now() < end) {
    int status = 0;
    pid_t got = waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
      outcome_ = CommandOutcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                                Slurp(streams_.path() / "out"), Slurp(streams_.path() / "err")};
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return outcome_;
}

std::string CommandProcess::ErrorSoFar() const {
  return Slurp(streams_.path() / "err");
}

CommandOutcome RunSpokepad(const std::vector<std::string>& args,
                           const CommandProcess::Options& options, int limitMs) {
  CommandProcess process(args, options);
  std::optional<CommandOutcome> outcome = process.WaitForExit(limitMs);
  // Standard error is read while the process object still exists; leaving the function then kills
  // the child and removes it.
  if (!outcome) return CommandOutcome{-2, "", process.ErrorSoFar()};
  return *outcome;
}

bool ProcessIsStopped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The state follows the command name, which is in parentheses.
  size_t close = text.rfind(')');
  // The last parenthesis is taken because the name may contain some itself. In "42 (sh) T 1" it is
  // at 6 and the state at 8. A process that is gone gives an empty text, thus false.
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'T';
}

}  // namespace spokepad::e2e
