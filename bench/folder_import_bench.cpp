// A folder of 1,000 one-hour rides (GPX, a point a second) imported by the
// program on one core and on four, and the same folder zipped, each in a
// child process held to its cores. Printed beside the targets: four cores
// at least 3.5 times as fast as one, the zip within 1.5 times the folder's
// time, and the same ride file from every run.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "cli/run_command_line.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

constexpr int kRides = 1000;
constexpr int kSecondsPerRide = 3600;

struct ChildRun {
  double seconds = 0;
  double peakMegabytes = 0;
  double cpuSeconds = 0;  // user and system, of every thread
  int exitCode = -1;
  std::string rideFile;
};

// The first `count` cores this process may use, or none where it has fewer.
bool FirstCores(size_t count, cpu_set_t& cores) {
  cpu_set_t all;
  CPU_ZERO(&all);
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof all, &all) != 0) return false;
  size_t taken = 0;
  for (int core = 0; core < CPU_SETSIZE && taken < count; ++core) {
    if (CPU_ISSET(core, &all)) {
      CPU_SET(core, &cores);
      ++taken;
    }
  }
  return taken == count;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// `spokepad import NAME` in a child process on `cores` cores.
ChildRun ImportOnCores(const fs::path& dataDir, const std::string& name, size_t cores) {
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  cpu_set_t chosen;
  ChildRun run;
  if (!FirstCores(cores, chosen)) return run;
  const std::vector<std::string> args = {"spokepad", "import", "--data-dir", dataDir.string(),
                                         name};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (sched_setaffinity(0, sizeof chosen, &chosen) != 0) _exit(98);
    std::ofstream null("/dev/null");
    std::istringstream in;
    fs::path folder;
    const std::optional<int> code = RunCommandLine(args, CommandStreams{null, null, in}, folder);
    _exit(code.value_or(99));
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.rideFile = Slurp(dataDir / "RIDEDATA.SP");
  return run;
}

// One morning's hour, a point a second, with elevation, as phones write it.
std::string OneHourGpx(int ride) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><type>cycling</type><trkseg>\n";
  char line[200];
  const int month = 1 + ride / 28 % 12;
  const int day = 1 + ride % 28;
  const int hour = 5 + ride / 336;
  for (int i = 0; i < kSecondsPerRide; ++i) {
    const int n = std::snprintf(
        line, sizeof line,
        "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>2024-%02d-%02dT%02d:%02d:%02dZ"
        "</time></trkpt>\n",
        47.0 + i * 0.00004, 8.0 + (i % 1000) * 0.000001, 400.0 + i % 50, month, day,
        hour + i / 3600, i / 60 % 60, i % 60);
    gpx.append(line, static_cast<size_t>(n));
  }
  return gpx + "</trkseg></trk>\n</gpx>\n";
}

// The rides as a folder, and the same files in a zip as a service exports
// them (deflated).
struct Rides {
  fs::path folder;
  fs::path zip;
  uint64_t bytes = 0;
};

Rides MakeRides(const fs::path& top) {
  Rides rides{top / "rides", top / "rides.zip"};
  fs::create_directories(rides.folder);
  archive* zip = archive_write_new();
  archive_write_set_format_zip(zip);
  archive_write_open_filename(zip, rides.zip.c_str());
  for (int ride = 0; ride < kRides; ++ride) {
    const std::string name = "ride-" + std::to_string(1000 + ride) + ".gpx";
    const std::string gpx = OneHourGpx(ride);
    std::ofstream(rides.folder / name, std::ios::binary) << gpx;
    rides.bytes += gpx.size();
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, ("activities/" + name).c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(gpx.size()));
    archive_write_header(zip, entry);
    archive_write_data(zip, gpx.data(), gpx.size());
    archive_entry_free(entry);
  }
  archive_write_close(zip);
  archive_write_free(zip);
  return rides;
}

void BM_ImportFolderOnFourCores(benchmark::State& state) {
  const BenchFolder bench("folder");
  const Rides rides = MakeRides(bench.path());
  const fs::path diary = bench.path() / "diary";
  for (auto _ : state) {
    // Read once so that every run finds the files in the page cache.
    ImportOnCores(diary, rides.folder.string(), 4);
    const ChildRun one = ImportOnCores(diary, rides.folder.string(), 1);
    const ChildRun four = ImportOnCores(diary, rides.folder.string(), 4);
    const ChildRun zipped = ImportOnCores(diary, rides.zip.string(), 4);
    if (one.exitCode != 0 || four.exitCode != 0 || zipped.exitCode != 0) {
      state.SkipWithError("an import failed, or the machine has fewer than 4 cores");
      return;
    }
    state.SetIterationTime(four.seconds);
    state.counters["one_core_s"] = one.seconds;
    state.counters["four_cores_s"] = four.seconds;
    state.counters["one_core_cpu_s"] = one.cpuSeconds;
    state.counters["four_cores_cpu_s"] = four.cpuSeconds;
    state.counters["speedup"] = one.seconds / four.seconds;
    state.counters["zip_s"] = zipped.seconds;
    state.counters["zip_ratio"] = zipped.seconds / four.seconds;
    state.counters["peak_MB"] = four.peakMegabytes;
    state.counters["zip_peak_MB"] = zipped.peakMegabytes;
    const bool same =
        one.rideFile == four.rideFile && one.rideFile == zipped.rideFile && one.rideFile.size() > 0;
    char label[200];
    std::snprintf(label, sizeof label,
                  "%d rides, %.0f MB; targets: speedup >= 3.5, zip_ratio <= 1.5, peak < 64 MB; "
                  "same ride file: %s",
                  kRides, static_cast<double>(rides.bytes) / 1e6, same ? "yes" : "NO");
    state.SetLabel(label);
  }
}
BENCHMARK(BM_ImportFolderOnFourCores)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spokepad
