// A diary of 1,000,000 rides (or the count given as the first argument), and
// in one run the figures that matter at that size, each beside its target:
//
//   key to the first chart         <= 150 ms
//   report summary                 <= 5 x a plain read of the ride file
//   report text                    <= sqlite3's sorted select of the same rides
//   export, export --units km and
//   report text                    <= 10 x cat of their own output
//   export                         <= sqlite3's CSV output of the same rides
//   chart N --output               <= 3 x ImageMagick writing the same PNG again
//   start to the title             <= 25 ms, at 900 rides and at the big size
//   saving one ride                <= 1.5 x the bare write of the same file
//   memory of each command         <= 2 x the ride file beyond the program's base
//
// and, side by side in the same run, the tighter pairs:
//
//   report summary                 <= 1.5 x a plain read of the ride file
//   export --output FILE           <= 1.1 x the time, 1.2 x the memory of export
//                                     to standard output
//   importing one ride             <= 2 x a bare write + fsync of the ride file,
//                                     its peak <= 1.5 x the file beyond the base
//   chart N --output               <= 2 x ImageMagick writing the same PNG again
//
// The commands run as the built program (a child process, output to
// /dev/null); its peak memory is that of the same command on an empty diary
// subtracted from that on the big one. The first chart is timed inside this
// process on the real drawing and sixel encoding, from the key that chooses
// the time to the first picture handed to the terminal. A comparison whose
// peer is not installed (sqlite3, ImageMagick) is left out with a note.
// The outputs themselves are compared byte for byte with another build of
// the program by same_output. Not a test: ctest does not run it. "big_diary N --write DIR" only
// writes the diary of N rides into DIR; "big_diary 0 --first-chart DIR" only times the first chart
// over the diary in DIR; "big_diary 0 --title DIR [PROGRAM]" only times the start to the title over
// it. The start to the title runs the program in a pseudo-terminal of 80 x 25, from the fork to the
// title's prompt in its output (the terminal's answer to the picture probe given at once); saving
// one ride is timed inside this process on the real files.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/graphics_startup.h"
#include "bench_devices.h"
#include "charts/graphic_report.h"
#include "exec_writing_to.h"
#include "linux/posix_data_folder.h"
#include "measured_run.h"
#include "platform/devices.h"
#include "platform/key_code.h"
#include "rides/ride_file.h"
#include "terminal/sixel_encoder.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using Timer = std::chrono::steady_clock;

double MsSince(Timer::time_point start) {
  return std::chrono::duration<double, std::milli>(Timer::now() - start).count();
}

// ---- the diary ----------------------------------------------------------

// Rides in date order, as the entry form keeps them: a few a day through the
// year, miles with one decimal, times of up to five hours, three bikes and a
// handful of places and routes.
std::string RideFileBytes(int rides) {
  std::mt19937 random(1000000);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(rides) * kRideRecordSize);
  for (int i = 0; i < rides; ++i) {
    const int dayOfYear = static_cast<int>(static_cast<int64_t>(i) * 336 / rides);
    const int month = 1 + dayOfYear / 28;
    const int day = 1 + dayOfYear % 28;
    const int hours = static_cast<int>(random() % 5);
    const int minutes =
        hours == 0 ? 1 + static_cast<int>(random() % 59) : static_cast<int>(random() % 60);
    RideRecord ride;
    ride.month = static_cast<int16_t>(month);
    ride.bike = static_cast<int16_t>(1 + random() % 3);
    ride.day = static_cast<int16_t>(day);
    ride.hours = static_cast<int16_t>(hours);
    ride.minutes = static_cast<int16_t>(minutes);
    ride.start = static_cast<int16_t>(1 + random() % 5);
    ride.destination = static_cast<int16_t>(1 + random() % 5);
    ride.route = static_cast<int16_t>(1 + random() % 5);
    // miles: tenths from 0.1 to 99.9, as a Real48 (the program's own conversion)
    ride.miles = Real48::FromDouble((1 + random() % 999) / 10.0L);
    const auto record = ride.ToBytes();
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) {
    std::cerr << "cannot write " << path << '\n';
    std::exit(1);
  }
}

void WriteDiary(const fs::path& dir, int rides) {
  fs::create_directories(dir);
  WriteFile(dir / "BICYCLES.SP", "Road\r\nTrek\r\nTandem\r\n");
  WriteFile(dir / "sp_start.sp", "Home\r\nWork\r\nLake\r\nHill\r\nTown\r\n");
  WriteFile(dir / "sp_dest.sp", "Home\r\nWork\r\nLake\r\nHill\r\nTown\r\n");
  WriteFile(dir / "sp_via.sp", "Canal\r\nRiver\r\nForest\r\nCoast\r\nRidge\r\n");
  WriteFile(dir / "RIDEDATA.SP", rides > 0 ? RideFileBytes(rides) : std::string());
}

// ---- child processes ----------------------------------------------------

struct Run {
  bool ok = false;
  double ms = 0;
  long peakKiB = 0;  // the child's largest resident set
};

// Runs argv with standard output to `out` (and standard error to /dev/null);
// the best of `times` runs, each from a small relay of its own so that the
// peak is the command's and not this benchmark's.
Run RunCommand(const std::vector<std::string>& argv, const fs::path& out = "/dev/null",
               int times = 3) {
  Run best;
  for (int t = 0; t < times; ++t) {
    const MeasuredRun run = RunMeasured(argv, out);
    if (!run.ok) return Run{};
    if (!best.ok || run.ms < best.ms) best.ms = run.ms;
    best.peakKiB = std::max(best.peakKiB, run.peakKiB);
    best.ok = true;
  }
  return best;
}

// The first line a command prints, or none when it cannot be run.
std::optional<std::string> FirstLineOf(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  char buffer[256] = {};
  const bool got = fgets(buffer, sizeof buffer, pipe) != nullptr;
  const int status = pclose(pipe);
  if (!got || status != 0) return std::nullopt;
  return std::string(buffer);
}

// ---- the first chart, in this process -----------------------------------

struct StopAtFirstPicture {};

// Chooses All Bikes and Year, as fast as keys come, and notes when the last
// key was taken.
class ChoosingConsole : public Console {
 public:
  explicit ChoosingConsole(std::vector<KeyCode> keys) : keys_(std::move(keys)) {}
  void Present(const CellScreen&) override {}
  std::optional<InputEvent> Poll(int) override {
    if (next_ >= keys_.size()) return std::nullopt;
    if (next_ + 1 == keys_.size()) lastKeyAt = Timer::now();
    return InputEvent::Key(keys_[next_++]);
  }
  bool HasColour() const override { return true; }
  Timer::time_point lastKeyAt;

 private:
  std::vector<KeyCode> keys_;
  size_t next_ = 0;
};

// Encodes the picture as a terminal that shows sixels is sent it, then ends
// the report: the first chart is what is timed.
class SixelDisplay : public PictureDisplay {
 public:
  Capability Probe() override { return Capability::Pixels; }
  void ShowPicture(const Framebuffer& frame) override {
    bytes = EncodeSixel(frame.pixels, frame.width, frame.height).size();
    shownAt = Timer::now();
    throw StopAtFirstPicture{};
  }
  void HidePicture() override {}
  size_t bytes = 0;
  Timer::time_point shownAt;
};

double KeyToFirstChartMs(const fs::path& dir) {
  std::vector<KeyCode> keys;
  for (int i = 0; i < 3; ++i) keys.push_back(keys::kDown);  // All Bikes, after 3 bikes
  keys.push_back(keys::kEnter);
  for (int i = 0; i < 12; ++i) keys.push_back(keys::kDown);  // Year
  keys.push_back(keys::kEnter);
  ChoosingConsole console(keys);
  QuietClock clock;
  SilentSpeaker speaker;
  NullPrinter printer;
  SixelDisplay display;
  PosixDataFolder folder(dir);
  Context ctx(Devices{console, clock, speaker, printer, display}, folder);
  InstallGraphicsImages(ctx);
  CheckGraphics(ctx);
  try {
    ShowGraphicReport(ctx);
  } catch (const StopAtFirstPicture&) {
    return std::chrono::duration<double, std::milli>(display.shownAt - console.lastKeyAt).count();
  }
  return -1;
}

// ---- start to the title, in a pseudo-terminal -----------------------------

// Ends the child and waits for it, with a limit: SIGTERM, then SIGKILL.
void EndChild(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// From the fork to the title's prompt in the program's output; none when it
// did not come within five seconds.
std::optional<double> StartToTitleMs(const std::string& program, const fs::path& dir) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const Timer::time_point start = Timer::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(program.c_str(), program.c_str(), "--data-dir", dir.c_str(), nullptr);
    _exit(127);
  }
  std::string output;
  bool answered = false;
  std::optional<double> ms;
  const Timer::time_point deadline = start + std::chrono::seconds(5);
  while (!ms && Timer::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
    // The picture probe's last question: a terminal without pictures answers.
    if (!answered && output.find("\x1b[c") != std::string::npos) {
      const std::string answer = "\x1b[?62;22c";
      if (write(master, answer.data(), answer.size()) < 0) break;
      answered = true;
    }
    if (output.find("press any key to continue") != std::string::npos) ms = MsSince(start);
  }
  EndChild(pid);
  close(master);
  return ms;
}

// ---- saving one ride, in this process -------------------------------------

struct SaveTimes {
  double saveMs = 1e9;  // the best of the runs
  double bareMs = 1e9;
};

// The form's SAVE of one new ride in the diary in DIR (the sort that moves it
// to its place and the save), beside writing the same bytes, flushing them,
// renaming them over the file and flushing the folder, with nothing else.
SaveTimes SaveOneRide(const fs::path& dir, int times) {
  QuietClock clock;
  SilentSpeaker speaker;
  NullPrinter printer;
  UnshownConsole console(clock);
  OffscreenPictureDisplay display;
  PosixDataFolder folder(dir);
  Context ctx(Devices{console, clock, speaker, printer, display}, folder);
  SaveTimes best;
  for (int t = 0; t < times; ++t) {
    LoadRideTable(ctx);
    RideRecord added = ctx.rides.slots[ctx.rides.slots.size() / 2];
    added.hours = static_cast<int16_t>(added.hours + 1);
    ctx.rides.slots.push_back(added);
    const Timer::time_point start = Timer::now();
    SortRides(ctx);
    SaveRideTable(ctx, "");
    best.saveMs = std::min(best.saveMs, MsSince(start));
    // The diary back as it was, for the next run.
    ctx.rides.slots.erase(ctx.rides.slots.begin() +
                          static_cast<std::ptrdiff_t>(ctx.rides.slots.size() / 2));
    const std::string bytes = EncodeRideFile(ctx.rides);
    const fs::path temp = dir / ".RIDEDATA.SP.bare00";
    const Timer::time_point bareStart = Timer::now();
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        fsync(fd) != 0 || close(fd) != 0 ||
        rename(temp.c_str(), (dir / "RIDEDATA.SP").c_str()) != 0) {
      std::cerr << "the bare write failed\n";
      std::exit(1);
    }
    const int folderFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    fsync(folderFd);
    close(folderFd);
    best.bareMs = std::min(best.bareMs, MsSince(bareStart));
  }
  return best;
}

struct ImportTimes {
  Run run;           // the best time of the runs, the largest peak
  long baseKiB = 0;  // the same import into an empty diary
};

// The import of one ride (a CSV of one row) into a copy of the diary in BIG,
// made afresh before each run, as the built program runs it.
ImportTimes ImportOneRide(const fs::path& root, const fs::path& big, const fs::path& empty,
                          const std::string& program, int times) {
  const fs::path csv = root / "one-ride.csv";
  WriteFile(csv,
            "month,day,bike,miles,hours,minutes,start,destination,route\n"
            "6,15,Road,17.3,1,5,,,\n");
  const auto importInto = [&](const fs::path& dir) {
    return RunCommand(
        {program, "import", "--allow-doubles", csv.string(), "--data-dir", dir.string()},
        "/dev/null", 1);
  };
  ImportTimes result;
  const fs::path copy = root / "import";
  for (int t = 0; t < times; ++t) {
    std::error_code ec;
    fs::remove_all(copy, ec);
    fs::copy(big, copy);
    const Run run = importInto(copy);
    if (!run.ok) {
      std::cerr << "the import of one ride failed\n";
      std::exit(1);
    }
    if (!result.run.ok || run.ms < result.run.ms) result.run.ms = run.ms;
    result.run.peakKiB = std::max(result.run.peakKiB, run.peakKiB);
    result.run.ok = true;
  }
  const fs::path none = root / "import-empty";
  std::error_code ec;
  fs::remove_all(none, ec);
  fs::copy(empty, none);
  result.baseKiB = importInto(none).peakKiB;
  return result;
}

// ---- reporting ----------------------------------------------------------

int failures = 0;

void Line(const std::string& what, double value, const std::string& unit, double target,
          const std::string& against) {
  const bool met = value <= target;
  if (!met) ++failures;
  std::printf("  %-30s %10.1f %-4s target <= %10.1f %-4s %-34s %s\n", what.c_str(), value,
              unit.c_str(), target, unit.c_str(), against.c_str(), met ? "ok" : "MISSED");
}

void Skipped(const std::string& what, const std::string& why) {
  std::printf("  %-30s %10s      %s\n", what.c_str(), "-", why.c_str());
}

}  // namespace
}  // namespace spokepad

int main(int argc, char** argv) {
  using namespace spokepad;
  if (argc > 4 && std::string(argv[1]) == kMeasuredRunWord) MeasuredRunMain(argc, argv);
  const int rides = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const std::string program = SPOKEPAD_BINARY;
  // big_diary N --write DIR: only writes the diary, to look at by hand;
  // big_diary N --first-chart DIR: only times the first chart over DIR's diary;
  // big_diary 0 --title DIR [PROGRAM]: only the start to the title.
  if (argc > 3 && std::string(argv[2]) == "--write") {
    WriteDiary(argv[3], rides);
    return 0;
  }
  if (argc > 3 && std::string(argv[2]) == "--title") {
    std::optional<double> ms = StartToTitleMs(argc > 4 ? argv[4] : program, argv[3]);
    std::printf("start to the title: %.1f ms\n", ms.value_or(-1));
    return 0;
  }
  if (argc > 3 && std::string(argv[2]) == "--first-chart") {
    std::printf("key to the first chart: %.1f ms\n", KeyToFirstChartMs(argv[3]));
    return 0;
  }
  std::string pattern = (fs::temp_directory_path() / "spokepad-big-diary-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path root = pattern;
  const fs::path big = root / "big";
  const fs::path empty = root / "empty";
  std::printf("Writing a diary of %d rides ...\n", rides);
  WriteDiary(big, rides);
  WriteDiary(empty, 0);
  const double fileMiB = static_cast<double>(fs::file_size(big / "RIDEDATA.SP")) / (1 << 20);
  std::printf("RIDEDATA.SP: %.1f MiB\n\n", fileMiB);

  // A plain read of the ride file by a process of its own, as the commands
  // are run, warm in the page cache as for them.
  const Run plainRead = RunCommand({"cat", (big / "RIDEDATA.SP").string()}, "/dev/null", 5);
  const double readMs = plainRead.ms;

  const auto command = [&](const fs::path& dir, std::vector<std::string> words) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), words.begin(), words.end());
    argv.push_back("--data-dir");
    argv.push_back(dir.string());
    return argv;
  };
  const fs::path png = root / "chart.png";
  struct Measured {
    std::string name;
    std::vector<std::string> words;
    Run onBig{};
    Run onEmpty{};
  };
  std::vector<Measured> commands = {
      {"report summary", {"report", "summary"}},
      {"report text", {"report", "text"}},
      {"export", {"export"}},
      {"chart 4 --output", {"chart", "4", "--output", png.string()}},
  };
  for (Measured& m : commands) {
    m.onBig = RunCommand(command(big, m.words));
    // The empty diary draws no chart: its base is that of the chart of one
    // ride, below.
    m.onEmpty = RunCommand(command(empty, m.words), "/dev/null", 1);
    if (!m.onBig.ok) {
      std::printf("%s failed\n", m.name.c_str());
      return 1;
    }
  }
  // The base of a chart: the same command over a diary of a single ride.
  const fs::path one = root / "one";
  WriteDiary(one, 1);
  commands[3].onEmpty = RunCommand(command(one, commands[3].words), "/dev/null", 1);

  std::printf("Time (best of 3) and memory at %d rides:\n", rides);
  double firstChartMs = 1e9;
  for (int t = 0; t < 3; ++t) firstChartMs = std::min(firstChartMs, KeyToFirstChartMs(big));
  Line("key to the first chart", firstChartMs, "ms", 150, "(all bikes, the year, sixel)");
  char readText[64];
  std::snprintf(readText, sizeof readText, "5 x a plain read (cat, %.1f ms)", readMs);
  Line("report summary", commands[0].onBig.ms, "ms", 5 * readMs, readText);
  // cat may hand the file to /dev/null without reading it (copy_file_range):
  // dd reads every byte with read(2) in pieces as the summary does.
  const Run ddRead = RunCommand(
      {"dd", "if=" + (big / "RIDEDATA.SP").string(), "of=/dev/null", "bs=128k", "status=none"},
      "/dev/null", 5);
  std::snprintf(readText, sizeof readText, "1.5 x a plain read (dd, %.1f ms)", ddRead.ms);
  Line("report summary", commands[0].onBig.ms, "ms", 1.5 * ddRead.ms, readText);

  // The export to a file beside the export to standard output: to
  // /dev/null, and into a new file as `export > FILE` does (the same writing
  // of 30 MB into the page cache, without the fsync and the rename that
  // --output adds to keep the old file whole). Each run's file is new, so
  // that no run pays for freeing the last one's blocks.
  const fs::path exported = root / "exported.csv";
  const auto intoNewFile = [&](const std::vector<std::string>& argv, const fs::path& out) {
    Run best;
    for (int t = 0; t < 3; ++t) {
      std::error_code ignored;
      fs::remove(exported, ignored);
      const Run run = RunCommand(argv, out, 1);
      if (!run.ok) return Run{};
      if (!best.ok || run.ms < best.ms) best.ms = run.ms;
      best.peakKiB = std::max(best.peakKiB, run.peakKiB);
      best.ok = true;
    }
    return best;
  };
  const Run toFile =
      intoNewFile(command(big, {"export", "--output", exported.string()}), "/dev/null");
  const Run redirected = intoNewFile(command(big, {"export"}), exported);
  if (toFile.ok && redirected.ok) {
    char outText[64];
    std::snprintf(outText, sizeof outText, "1.1 x export to stdout (%.1f ms)",
                  commands[2].onBig.ms);
    Line("export --output", toFile.ms, "ms", 1.1 * commands[2].onBig.ms, outText);
    std::snprintf(outText, sizeof outText, "1.1 x export > FILE (%.1f ms)", redirected.ms);
    Line("export --output", toFile.ms, "ms", 1.1 * redirected.ms, outText);
    std::snprintf(outText, sizeof outText, "1.2 x export to stdout (%.1f MiB)",
                  static_cast<double>(commands[2].onBig.peakKiB) / 1024);
    Line("export --output memory", static_cast<double>(toFile.peakKiB) / 1024, "MiB",
         1.2 * static_cast<double>(commands[2].onBig.peakKiB) / 1024, outText);
  } else {
    Skipped("export --output", "the export to a file failed");
    ++failures;
  }

  // Export and report text beside a plain copy of their own output: cat of
  // the same bytes from a file in the page cache to /dev/null.
  for (const auto& [what, words] :
       {std::pair<std::string, std::vector<std::string>>{"export", {"export"}},
        {"export --units km", {"export", "--units", "km"}},
        {"report text", {"report", "text"}}}) {
    const fs::path output = root / "own-output";
    const Run made = RunCommand(command(big, words), output, 1);
    const Run timed = RunCommand(command(big, words));
    const Run copy = RunCommand({"cat", output.string()}, "/dev/null", 5);
    if (made.ok && timed.ok && copy.ok) {
      char catText[64];
      std::snprintf(catText, sizeof catText, "10 x cat of its output (%.1f ms)", copy.ms);
      Line(what, timed.ms, "ms", 10 * copy.ms, catText);
    } else {
      Skipped(what, "failed; not compared with cat");
      ++failures;
    }
  }

  // sqlite3 over the same rides, from the program's own CSV.
  const std::optional<std::string> sqlite = FirstLineOf("sqlite3 -version");
  if (sqlite) {
    const fs::path csv = root / "rides.csv";
    const fs::path db = root / "rides.db";
    RunCommand(command(big, {"export"}), csv, 1);
    RunCommand({"sqlite3", db.string(), ".import --csv " + csv.string() + " rides"}, "/dev/null",
               1);
    const Run sorted =
        RunCommand({"sqlite3", db.string(), "SELECT * FROM rides ORDER BY month + 0, day + 0;"});
    const Run csvOut =
        RunCommand({"sqlite3", "-csv", "-header", db.string(), "SELECT * FROM rides;"});
    if (sorted.ok && csvOut.ok) {
      Line("report text", commands[1].onBig.ms, "ms", sorted.ms, "sqlite3's sorted select");
      Line("export", commands[2].onBig.ms, "ms", csvOut.ms, "sqlite3's CSV output");
    } else {
      Skipped("report text, export", "sqlite3 failed on the rides; not compared");
    }
  } else {
    Skipped("report text", "no sqlite3 here (apt-get install sqlite3); not compared");
    Skipped("export", "no sqlite3 here; not compared");
    std::printf("  %-30s %10.1f ms\n", "report text", commands[1].onBig.ms);
    std::printf("  %-30s %10.1f ms\n", "export", commands[2].onBig.ms);
  }

  // ImageMagick writing the same picture as a PNG again (its stand-ins that
  // are not ImageMagick do not count).
  std::optional<std::string> magick;
  for (const char* tool : {"magick", "convert", "/usr/bin/convert", "convert-im6.q16"}) {
    std::optional<std::string> version = FirstLineOf(std::string(tool) + " -version");
    if (version && version->rfind("Version: ImageMagick", 0) == 0) {
      magick = tool;
      break;
    }
  }
  if (magick) {
    const Run rewrite = RunCommand({*magick, png.string(), (root / "again.png").string()});
    if (rewrite.ok) {
      Line("chart 4 --output", commands[3].onBig.ms, "ms", 3 * rewrite.ms,
           "3 x ImageMagick writing the PNG");
      Line("chart 4 --output", commands[3].onBig.ms, "ms", 2 * rewrite.ms,
           "2 x ImageMagick writing the PNG");
    } else {
      Skipped("chart 4 --output", "ImageMagick failed on the PNG; not compared");
    }
  } else {
    Skipped("chart 4 --output", "no ImageMagick here (apt-get install imagemagick); not compared");
    std::printf("  %-30s %10.1f ms\n", "chart 4 --output", commands[3].onBig.ms);
  }

  // Start to the title: at a season's size and at the big one.
  const fs::path season = root / "season";
  WriteDiary(season, 900);
  for (const auto& [what, dir] :
       {std::pair<std::string, fs::path>{"start to the title (900)", season},
        {"start to the title (" + std::to_string(rides) + ")", big}}) {
    double bestMs = 1e9;
    for (int t = 0; t < 5; ++t) {
      if (std::optional<double> ms = StartToTitleMs(program, dir)) bestMs = std::min(bestMs, *ms);
    }
    if (bestMs < 1e9) {
      Line(what, bestMs, "ms", 25, "(best of 5, in a pseudo-terminal)");
    } else {
      Skipped(what, "the title did not come within 5 s");
      ++failures;
    }
  }

  if (rides > 1) {
    const SaveTimes save = SaveOneRide(big, 5);
    char bareText[64];
    std::snprintf(bareText, sizeof bareText, "1.5 x the bare write (%.1f ms)", save.bareMs);
    Line("saving one ride", save.saveMs, "ms", 1.5 * save.bareMs, bareText);
    const ImportTimes imported = ImportOneRide(root, big, empty, program, 5);
    std::snprintf(bareText, sizeof bareText, "2 x the bare write (%.1f ms)", save.bareMs);
    Line("importing one ride", imported.run.ms, "ms", 2 * save.bareMs, bareText);
    const double beyondMiB = static_cast<double>(imported.run.peakKiB - imported.baseKiB) / 1024;
    Line("importing one ride memory", beyondMiB, "MiB", 1.5 * fileMiB,
         "1.5 x the ride file beyond base");
  }

  for (const Measured& m : commands) {
    const double beyondMiB = static_cast<double>(m.onBig.peakKiB - m.onEmpty.peakKiB) / 1024;
    Line(m.name + " memory", beyondMiB, "MiB", 2 * fileMiB, "2 x the ride file beyond base");
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  std::printf("\n%s\n", failures == 0 ? "All targets met." : "Some targets missed.");
  return failures == 0 ? 0 : 1;
}
