// Import of GPS activity files and of a very large CSV, each run in a child
// process of its own so its peak memory is its own. The targets are printed
// beside the figures:
//   365 FIT files of 3-hour rides, one record a second: at most 1.5 s, and
//     flat memory (the peak no higher than for one file, give or take);
//   a 200 MB GPX: at most 2 s and a peak of 50 MB;
//   a CSV of 1,000,000 rows: a peak of at most 3 times the file's size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "activities/fit_decoder.h"
#include "bench_folder.h"
#include "cli/run_command_line.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

// exitCode keeps -1 unless the child ended by itself, so a child killed by a signal also counts as
// a failed import.
struct ChildRun {
  double seconds = 0;
  double peakMegabytes = 0;
  int exitCode = -1;
};

// `spokepad import ARGS` in a child process: its wall time and peak memory.
ChildRun ImportInChild(const fs::path& dataDir, const std::vector<std::string>& files,
                       bool allowDoubles = false) {
  // Each run starts from an empty data folder, so rides imported by an earlier run can't change
  // the work or the result of this one.
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  std::vector<std::string> args = {"spokepad", "import", "--data-dir", dataDir.string()};
  if (allowDoubles) args.push_back("--allow-doubles");
  args.insert(args.end(), files.begin(), files.end());
  const auto start = std::chrono::steady_clock::now();
  // There is no exec after the fork, so the child begins with the parent's memory mapped
  // copy-on-write, and what the parent holds at this moment can count in the child's peak.
  const pid_t pid = fork();
  if (pid == 0) {
    std::ofstream null("/dev/null");
    std::istringstream in;
    fs::path chosen;
    const std::optional<int> code = RunCommandLine(args, CommandStreams{null, null, in}, chosen);
    // _exit leaves without running exit handlers or flushing stdio buffers copied from the parent,
    // which could print its pending output twice. The code 99 stands for a command line that gave
    // no exit code, and Report takes it as a failure.
    _exit(code.value_or(99));
  }
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child. getrusage with RUSAGE_CHILDREN would give the largest
  // peak of all children waited for so far, and mix the one-file run with the year's.
  wait4(pid, &status, 0, &usage);
  ChildRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Linux gives ru_maxrss in KiB, so the figure is in units of 1024 x 1024 bytes.
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A FIT activity file of one cycling session, a record a second.
class FitWriter {
 public:
  // The records are built first because the header holds their length, and the CRC comes last
  // because it covers both. The values written after each Define must follow its fields in order
  // and width: a record here is 1 + 4 + 4 + 4 + 4 + 2 = 19 bytes.
  std::string Activity(uint32_t start, int seconds, double latitude) {
    records_.clear();
    Define(0, 0, {{{0, 1, 0x00}}, {{4, 4, 0x86}}});  // file_id: type, time_created
    U8(0);
    U8(4);
    U32(start);
    Define(1, 20,
           {{{253, 4, 0x86}}, {{0, 4, 0x85}}, {{1, 4, 0x85}}, {{5, 4, 0x86}}, {{6, 2, 0x84}}});
    // FIT positions count 2^31 semicircles to 180 degrees, so 47.0 degrees becomes 560731841.
    constexpr double kSemicircles = 2147483648.0 / 180.0;
    for (int i = 0; i < seconds; ++i) {
      U8(1);
      U32(start + static_cast<uint32_t>(i));
      // The cast goes through int32_t because converting a negative double straight to unsigned is
      // undefined. The step of 0.00006 degrees is about 6.67 m, which agrees with the distance and
      // speed written below.
      U32(static_cast<uint32_t>(static_cast<int32_t>((latitude + i * 0.00006) * kSemicircles)));
      U32(static_cast<uint32_t>(static_cast<int32_t>(8.0 * kSemicircles)));
      U32(static_cast<uint32_t>(i * 667));  // cm
      U16(6670);                            // mm/s
    }
    Define(2, 18,
           {{{253, 4, 0x86}}, {{2, 4, 0x86}}, {{5, 1, 0x00}}, {{8, 4, 0x86}}, {{9, 4, 0x86}}});
    U8(2);
    U32(start + static_cast<uint32_t>(seconds));
    U32(start);
    U8(2);
    // Milliseconds, then centimetres: 10,800 seconds give 10,800,000 and 7,203,600, or about 72
    // km.
    U32(static_cast<uint32_t>(seconds) * 1000);
    U32(static_cast<uint32_t>(seconds) * 667);
    std::string header;
    header.push_back(14);
    header.push_back(0x20);
    header += std::string("\x08\x08", 2);
    // The length covers the records alone, without the header and the closing CRC, low byte first.
    for (int i = 0; i < 4; ++i)
      header.push_back(static_cast<char>((records_.size() >> (8 * i)) & 0xFF));
    header += ".FIT";
    // A header CRC of zero is allowed by FIT and means that none was computed.
    header += std::string(2, '\0');
    std::string file = header + records_;
    const uint16_t crc = FitCrc(file);
    file.push_back(static_cast<char>(crc & 0xFF));
    file.push_back(static_cast<char>(crc >> 8));
    return file;
  }

 private:
  void U8(int v) { records_.push_back(static_cast<char>(v)); }
  void U16(unsigned v) {
    U8(static_cast<int>(v & 0xFF));
    U8(static_cast<int>((v >> 8) & 0xFF));
  }
  // Low byte first, as the zero architecture byte in Define promises: 667 goes out as 9B 02 00 00.
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<int>((v >> (8 * i)) & 0xFF));
  }
  // Writes a definition message: each field is its number, its size in bytes and its base type. A
  // local number must be defined before data bytes use it. Five fields take 6 + 15 = 21 bytes.
  void Define(int local, int global, std::initializer_list<std::array<int, 3>> fields) {
    U8(0x40 | local);
    U8(0);
    U8(0);
    U16(static_cast<unsigned>(global));
    U8(static_cast<int>(fields.size()));
    for (const auto& field : fields)
      for (int byte : field) U8(byte);
  }
  std::string records_;
};

std::vector<std::string> FitFiles(const BenchFolder& bench) {
  std::vector<std::string> files;
  {
    FitWriter writer;
    const fs::path folder = bench / "fit";
    fs::create_directories(folder);
    for (int day = 0; day < 365; ++day) {
      const fs::path path = folder / ("ride-" + std::to_string(day) + ".fit");
      // 2024 from 1 January, a ride each morning, 3 hours of records.
      const uint32_t start = static_cast<uint32_t>(1704096000 - kFitEpoch + day * 86400 + 7 * 3600);
      std::ofstream(path, std::ios::binary) << writer.Activity(start, 3 * 3600, 47.0);
      files.push_back(path.string());
    }
  }
  return files;
}

// The benchmarks use manual time, so the child's wall time set here is what gets reported, not the
// time of the loop around it.
void Report(benchmark::State& state, const ChildRun& run, const std::string& label) {
  state.SetIterationTime(run.seconds);
  state.counters["peak_MB"] = run.peakMegabytes;
  state.SetLabel(label);
  if (run.exitCode != 0) state.SkipWithError("the import failed");
}

void BM_ImportFitYear(benchmark::State& state) {
  const BenchFolder bench;
  const std::vector<std::string> year = FitFiles(bench);
  const std::vector<std::string> one = {year.front()};
  for (auto _ : state) {
    // The single file gives the baseline peak against which the year's memory is judged flat.
    const ChildRun single = ImportInChild(bench / "diary", one);
    const ChildRun run = ImportInChild(bench / "diary", year);
    Report(state, run,
           "365 files of 10,800 records; target <= 1.5 s, flat memory (one file: " +
               std::to_string(static_cast<int>(single.peakMegabytes)) + " MB)");
    state.counters["one_file_peak_MB"] = single.peakMegabytes;
  }
}
BENCHMARK(BM_ImportFitYear)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A year of rides exported from a tracking site: one track a day of 40,000
// points a second apart (11 hours), with elevation, to 200 MB.
fs::path BigGpx(const BenchFolder& bench) {
  const fs::path path = bench / "big.gpx";
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
         "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  constexpr int kPointsPerTrack = 40'000;
  std::string chunk;
  char line[200];
  const size_t target = 200u * 1000u * 1000u;
  size_t written = 0;
  // The size is checked only between tracks, so the last one is always whole. At 98 bytes a point
  // a track is 3.92 MB, and the loop stops after 52 tracks, near 204 MB.
  for (int day = 0; written < target; ++day) {
    chunk += "<trk><type>cycling</type><trkseg>\n";
    for (int i = 0; i < kPointsPerTrack; ++i) {
      // Starting at 06:00, the last point falls at 17:06:39, so no track crosses midnight.
      const int t = 6 * 3600 + i;
      const int n = std::snprintf(
          line, sizeof line,
          "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>2024-%02d-%02dT%02d:%02d:%02dZ"
          "</time></trkpt>\n",
          47.0 + i * 0.00004, 8.0 + (i % 1000) * 0.000001, 400.0 + i % 50, 1 + day / 28 % 12,
          1 + day % 28, t / 3600, t / 60 % 60, t % 60);
      chunk.append(line, static_cast<size_t>(n));
      written += static_cast<size_t>(n);
    }
    chunk += "</trkseg></trk>\n";
    // Writing track by track keeps about 4 MB here instead of the whole file, which matters
    // because the importing child is forked from this process.
    out << chunk;
    chunk.clear();
  }
  out << "</gpx>\n";
  return path;
}

void BM_ImportGpx200MB(benchmark::State& state) {
  const BenchFolder bench;
  const fs::path gpx = BigGpx(bench);
  for (auto _ : state) {
    const ChildRun run = ImportInChild(bench / "diary", {gpx.string()}, true);
    Report(state, run,
           std::to_string(fs::file_size(gpx) / 1000000) + " MB; target <= 2 s, peak <= 50 MB");
  }
}
BENCHMARK(BM_ImportGpx200MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

fs::path BigCsv(const BenchFolder& bench) {
  const fs::path path = bench / "big.csv";
  std::ofstream out(path, std::ios::binary);
  out << "month,day,bike,miles,hours,minutes,start,destination,route\r\n";
  // The fixed seed repeats the same draws on each run, though the order in which the arguments
  // below take them is up to the compiler. Days stop at 28 to suit every month, and minutes start
  // at 1 so that no ride has zero time.
  std::mt19937 random(7);
  const char* bikes[] = {"Trek", "Schwinn", "Cannondale"};
  const char* places[] = {"Home", "Office", "Lake"};
  char line[128];
  for (int i = 0; i < 1'000'000; ++i) {
    const int n = std::snprintf(
        line, sizeof line, "%d,%d,%s,%d.%d,%d,%d,%s,%s,Main Road\r\n",
        1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28),
        bikes[random() % 3], 1 + static_cast<int>(random() % 99), static_cast<int>(random() % 10),
        static_cast<int>(random() % 5), 1 + static_cast<int>(random() % 59), places[random() % 3],
        places[random() % 3]);
    out.write(line, n);
  }
  return path;
}

void BM_ImportCsvMillionRows(benchmark::State& state) {
  const BenchFolder bench;
  const fs::path csv = BigCsv(bench);
  // Divided by 1024 x 1024 to match peakMegabytes, so that peak_per_size is a true ratio.
  const double megabytes = static_cast<double>(fs::file_size(csv)) / (1024.0 * 1024.0);
  for (auto _ : state) {
    const ChildRun run = ImportInChild(bench / "diary", {csv.string()});
    Report(state, run,
           std::to_string(static_cast<int>(megabytes)) + " MB of CSV; target peak <= 3 x size (" +
               std::to_string(static_cast<int>(3 * megabytes)) + " MB)");
    state.counters["peak_per_size"] = run.peakMegabytes / megabytes;
  }
}
BENCHMARK(BM_ImportCsvMillionRows)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spokepad
