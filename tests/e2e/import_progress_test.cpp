// The import's progress line as a user meets it: on a terminal it comes once
// the import has taken a second and is gone when the summary is told; with
// standard error on a pipe not a byte of it is written. The import is held
// still (the stop shim) before it opens two of its files, so that it takes
// its second whatever the machine's speed and the test can look at the
// terminal while the line stands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/command_process.h"
#include "e2e/support/environment.h"
#include "e2e/support/vterm_terminal.h"
#include "support/test_rig.h"

extern char** environ;

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kRides = 80;
// Before the files, the import opens its lock file and the diary's folder
// some fifteen times; each packed file then costs one open of ours. The
// stops fall well within the files.
const std::string kStops = "open:30,open:60";
const std::regex kProgressLine(R"(\d+ of 80 files read, \d+ rides)");

// A folder of gzipped GPX tracks, one ride of two minutes a day.
void MakeRideFolder(const fs::path& folder) {
  fs::create_directories(folder);
  for (int ride = 0; ride < kRides; ++ride) {
    std::string gpx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "<trk><type>cycling</type><trkseg>\n";
    for (int i = 0; i <= 4; ++i) {
      char point[160];
      std::snprintf(point, sizeof point,
                    "<trkpt lat=\"%.3f\" lon=\"8.0\"><time>2024-%02d-%02dT07:%02d:%02dZ</time>"
                    "</trkpt>\n",
                    47.0 + 0.001 * i, 1 + ride / 28, 1 + ride % 28, i * 30 / 60, i * 30 % 60);
      gpx += point;
    }
    gpx += "</trkseg></trk></gpx>\n";
    const fs::path plain = folder / ("ride" + std::to_string(ride) + ".gpx");
    std::ofstream(plain, std::ios::binary) << gpx;
    ASSERT_EQ(std::system(("gzip -n " + plain.string()).c_str()), 0);
  }
}

// Lets the stopped import's clock pass the second it keeps quiet for.
void LetTheQuietSecondPass() {
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
}

// The cores the program is started on: two, so that it reads with two
// workers and hands each file on within a few files of reading it, and
// the stops fall where the line has been written on any machine. The
// test's own thread gets its cores back when this ends.
class TwoCores {
 public:
  TwoCores() {
    CPU_ZERO(&before_);
    if (sched_getaffinity(0, sizeof before_, &before_) != 0) return;
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int core = 0; core < CPU_SETSIZE && taken < 2; ++core) {
      if (CPU_ISSET(core, &before_)) {
        CPU_SET(core, &two);
        ++taken;
      }
    }
    changed_ = sched_setaffinity(0, sizeof two, &two) == 0;
  }
  ~TwoCores() {
    if (changed_) sched_setaffinity(0, sizeof before_, &before_);
  }
  TwoCores(const TwoCores&) = delete;
  TwoCores& operator=(const TwoCores&) = delete;

 private:
  cpu_set_t before_;
  bool changed_ = false;
};

// Whether the line is anywhere on the screen.
bool ScreenShowsProgress(const VtermTerminal& terminal) {
  return std::regex_search(terminal.ScreenText(), kProgressLine);
}

TEST(ImportProgress, TheLineStandsOnTheTerminalWhileTheImportRunsAndIsGoneAtTheEnd) {
  test::TempDir files;
  MakeRideFolder(files.path() / "rides");
  VtermTerminal::Options options;
  options.arguments = {"import", (files.path() / "rides").string()};
  options.environment = {"TZ=UTC", std::string("LD_PRELOAD=") + SPOKEPAD_STOP_SHIM,
                         "SPOKEPAD_STOP_BEFORE=" + kStops,
                         "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
  std::optional<TwoCores> cores(std::in_place);
  VtermTerminal terminal(options);
  cores.reset();
  ASSERT_TRUE(terminal.WaitFor("the import to stop before a file",
                               [&] { return ProcessIsStopped(terminal.Pid()); }));
  // Within the first second there is no line yet.
  terminal.Pump(50);
  EXPECT_FALSE(ScreenShowsProgress(terminal)) << terminal.ScreenText();
  LetTheQuietSecondPass();
  kill(terminal.Pid(), SIGCONT);
  // Held again later in the files, with the line written: it is on the
  // screen, on the cursor's row.
  ASSERT_TRUE(terminal.WaitFor("the progress line while the import is held", [&] {
    return ScreenShowsProgress(terminal);
  })) << terminal.ScreenText();
  ASSERT_TRUE(terminal.WaitFor("the import to stop again",
                               [&] { return ProcessIsStopped(terminal.Pid()); }));
  terminal.Pump(50);
  EXPECT_TRUE(std::regex_search(terminal.RowText(terminal.CursorRow()), kProgressLine))
      << terminal.ScreenText();

  kill(terminal.Pid(), SIGCONT);
  std::optional<ExitStatus> status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  ASSERT_TRUE(terminal.WaitForText("80 rides imported")) << terminal.ScreenText();
  // The summary stands where the line stood, and nothing of the line is
  // left anywhere on the screen.
  EXPECT_FALSE(ScreenShowsProgress(terminal)) << terminal.ScreenText();
  EXPECT_EQ(terminal.ScreenText().find("files read"), std::string::npos) << terminal.ScreenText();
  EXPECT_EQ(terminal.RowText(1).rfind("80 rides imported", 0), 0u) << terminal.ScreenText();
}

// The import run with standard error on a pipe, held as on the terminal;
// what it wrote there.
struct PipedRun {
  int code = -1;
  std::string err;
};

PipedRun RunWithErrorOnAPipe(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  SetVariables(environment, {"TZ=UTC", std::string("LD_PRELOAD=") + SPOKEPAD_STOP_SHIM,
                             "SPOKEPAD_STOP_BEFORE=" + kStops,
                             "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> words{SPOKEPAD_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string where = folder.string();

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing < 0 || chdir(where.c_str()) != 0) _exit(126);
    dup2(nothing, 0);
    dup2(nothing, 1);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    setsid();  // no terminal of its own
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  PipedRun run;
  // Twice held, and let go once its quiet second has passed.
  for (int stop = 0; stop < 2; ++stop) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ProcessIsStopped(child) && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ProcessIsStopped(child)) << "stop " << stop + 1;
    LetTheQuietSecondPass();
    kill(child, SIGCONT);
  }
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    run.err.append(buffer, static_cast<size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ImportProgress, NoByteOfItGoesToAPipe) {
  test::TempDir files, data;
  MakeRideFolder(files.path() / "rides");
  const PipedRun run =
      RunWithErrorOnAPipe({"import", (files.path() / "rides").string()}, data.path());
  EXPECT_EQ(run.code, 0) << run.err;
  // The summary, then the line that the new diary in the current directory
  // started there: no progress line between them or after them.
  EXPECT_EQ(run.err, "80 rides imported\nspokepad: '" + data.path().string() +
                         "' held no diary: this import started a new one there\n");
}

}  // namespace
}  // namespace spokepad::e2e
