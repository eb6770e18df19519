// The hostile inputs of import, each run as the built program in a child
// process of its own, its wall time and peak memory (ru_maxrss) printed
// beside the target: every one refused or taken within 64 MiB, and in time
// linear in its size.
//
//   FIT, 20,000 records and 20,000 sessions without a distance (460 KB)
//   FIT, 5,000,000 one-byte session messages (5 MB)
//   CSV, a valid header and 20,000,000 lines of "x" (40 MB)
//   CSV, a row of 50,000,000 commas
//   GPX, 5,000,000 elements nested in each other
//   GPX, 5,000,000 empty <trk>
//   GPX, one attribute value of 100,000,000 bytes
//   /dev/zero
//   standard input that never ends (a pipe of "x" without a line end)
//
// "hostile_imports [FOLDER]" writes the files into FOLDER (a temporary one
// by default) and removes them after. Not a test: ctest does not run it.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "activities/fit_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTargetMiB = 64;

struct Run {
  double seconds = 0;
  double peakMiB = 0;
  int exitCode = -1;
};

// `spokepad import --data-dir DIR FILE`, its standard input from `feed`
// (written into a pipe until the program closes it) when given.
Run ImportInChild(const fs::path& dataDir, const std::string& file,
                  const std::function<void(int)>& feed = {}) {
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  int pipeEnds[2] = {-1, -1};
  if (feed && pipe(pipeEnds) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (feed) {
      dup2(pipeEnds[0], STDIN_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
    }
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(SPOKEPAD_BINARY, SPOKEPAD_BINARY, "import", "--data-dir", dataDir.c_str(), file.c_str(),
          nullptr);
    _exit(127);
  }
  if (feed) {
    close(pipeEnds[0]);
    signal(SIGPIPE, SIG_IGN);
    feed(pipeEnds[1]);
    close(pipeEnds[1]);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {};
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void Print(const std::string& what, const Run& run) {
  std::printf("%-58s %8.2f s %8.1f MiB (target %.0f MiB) exit %d%s\n", what.c_str(), run.seconds,
              run.peakMiB, kTargetMiB, run.exitCode, run.peakMiB > kTargetMiB ? "  OVER" : "");
  std::fflush(stdout);
}

std::string ManySessionsOverOneTrack() {
  constexpr uint32_t kCount = 20000;
  spokepad::test::FitBytes fit;
  // Record: timestamp, latitude, longitude; session: timestamp, start time.
  fit.Define(0, 20, false, {{253, 4, 0x86}, {0, 4, 0x85}, {1, 4, 0x85}});
  for (uint32_t i = 0; i < kCount; ++i) {
    fit.U8(0);
    fit.U32(1000 + i, false);
    fit.U32(500000000 + 50 * i, false);
    fit.U32(100000000, false);
  }
  fit.Define(1, 18, false, {{253, 4, 0x86}, {2, 4, 0x86}});
  for (uint32_t i = 0; i < kCount; ++i) {
    fit.U8(1);
    fit.U32(1000 + kCount, false);
    fit.U32(1000, false);
  }
  return fit.File();
}

std::string OneByteSessions() {
  spokepad::test::FitBytes fit;
  fit.Define(0, 18, false, {});
  for (int i = 0; i < 5000000; ++i) fit.U8(0);
  return fit.File();
}

void WriteFile(const fs::path& path, const std::function<void(std::ofstream&)>& write) {
  std::ofstream out(path, std::ios::binary);
  write(out);
}

void Repeat(std::ofstream& out, const std::string& text, size_t times) {
  std::string block;
  for (size_t i = 0; i < 4096; ++i) block += text;
  for (size_t i = 0; i < times / 4096; ++i) out << block;
  for (size_t i = 0; i < times % 4096; ++i) out << text;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1
                              ? fs::path(argv[1])
                              : fs::temp_directory_path() / ("hostile-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path data = folder / "diary";

  const fs::path sessions = folder / "sessions.fit";
  WriteFile(sessions, [](std::ofstream& out) { out << ManySessionsOverOneTrack(); });
  Print("FIT: 20,000 records x 20,000 sessions without distance", ImportInChild(data, sessions));

  const fs::path oneByte = folder / "one-byte-sessions.fit";
  WriteFile(oneByte, [](std::ofstream& out) { out << OneByteSessions(); });
  Print("FIT: 5,000,000 one-byte sessions", ImportInChild(data, oneByte));

  const fs::path xLines = folder / "x-lines.csv";
  WriteFile(xLines, [](std::ofstream& out) {
    out << "month,day,bike,miles,hours,minutes,start,destination,route\n";
    Repeat(out, "x\n", 20000000);
  });
  Print("CSV: 20,000,000 lines of x (40 MB)", ImportInChild(data, xLines));

  const fs::path commas = folder / "commas.csv";
  WriteFile(commas, [](std::ofstream& out) {
    out << "month,day,bike,miles,hours,minutes,start,destination,route\n";
    Repeat(out, ",", 50000000);
    out << "\n";
  });
  Print("CSV: a row of 50,000,000 commas", ImportInChild(data, commas));

  const fs::path deep = folder / "deep.gpx";
  WriteFile(deep, [](std::ofstream& out) {
    out << "<gpx>";
    Repeat(out, "<a>", 5000000);
    Repeat(out, "</a>", 5000000);
    out << "</gpx>\n";
  });
  Print("GPX: 5,000,000 elements deep", ImportInChild(data, deep));

  const fs::path emptyTracks = folder / "empty-tracks.gpx";
  WriteFile(emptyTracks, [](std::ofstream& out) {
    out << "<gpx>";
    Repeat(out, "<trk></trk>", 5000000);
    out << "</gpx>\n";
  });
  Print("GPX: 5,000,000 empty <trk>", ImportInChild(data, emptyTracks));

  const fs::path longAttribute = folder / "long_attribute.gpx";
  WriteFile(longAttribute, [](std::ofstream& out) {
    out << "<gpx creator=\"";
    Repeat(out, "x", 100000000);
    out << "\"></gpx>\n";
  });
  Print("GPX: one attribute of 100,000,000 bytes", ImportInChild(data, longAttribute));

  Print("/dev/zero", ImportInChild(data, "/dev/zero"));

  Print("standard input of x without end (refused past 1 GiB)",
        ImportInChild(data, "-", [](int fd) {
          const std::string block(1 << 16, 'x');
          while (write(fd, block.data(), block.size()) > 0) {
          }
        }));

  fs::remove_all(folder);
  return 0;
}
