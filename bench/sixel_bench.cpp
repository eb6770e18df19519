// Sixel pictures of the graphic report's six charts of a fixed diary: the
// bytes they cost against the chafa command-line tool given the same
// pictures as PNGs at the same size (target: at most 0.6 times as many),
// and the time from the key that asks for a chart to the last byte of its
// picture (target: at most 5 ms for 900 rides).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/graphics_startup.h"
#include "bench_devices.h"
#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "graphics/graphics.h"
#include "linux/chafa_symbol_cells.h"
#include "linux/palette_png.h"
#include "linux/png_writer.h"
#include "linux/terminal_picture_display.h"
#include "support/ride_maker.h"
#include "terminal/picture_encoder.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

// A context whose graphics have been started in VGA, 640x480.
struct Machine {
  Machine() {
    InstallGraphicsImages(ctx);
    CheckGraphics(ctx);
  }
  bench::BenchMachine devices;
  Context& ctx = devices.ctx;
};

// A year of rides in date order on three bikes, with distances and times
// that vary the way a rider's do.
RideTable FixedDiary(int rides) {
  RideTable table;
  for (int k = 0; k < rides; ++k) {
    const int dayOfYear = k * 336 / rides;
    table.slots.push_back(test::MakeRide({.month = 1 + dayOfYear / 28,
                                          .day = 1 + dayOfYear % 28,
                                          .bike = 1 + k % 3,
                                          .hours = (k * 7) % 4,
                                          .minutes = 5 + (k * 13) % 55,
                                          .miles = 4 + ((k * 37) % 61) + ((k * 11) % 10) / 10.0L}));
  }
  return table;
}

std::vector<Framebuffer> SixCharts(Machine& machine, int rides) {
  std::vector<Framebuffer> frames;
  for (const RideChart& chart : BuildRideCharts(FixedDiary(rides), RideSelection{})) {
    DrawRideChart(machine.ctx, chart);
    frames.push_back(machine.ctx.graphics.frame);
  }
  return frames;
}

// 640x480 pixels exactly: 64x24 cells of 10x20.
constexpr PictureArea kFrameSized{64, 24, 10, 20, 0, 0};

// The bytes the chafa tool writes for a PNG, run on a raw pseudo-terminal of
// the given cells and pixels (it reads its cell size from there); nothing
// when the tool cannot be run.
struct ChafaCliRun {
  size_t bytes = 0;
  double seconds = 0;  // from starting the tool to its last byte
};

std::optional<ChafaCliRun> RunChafaCli(const fs::path& png, int cols, int rows, int cellWidth,
                                       int cellHeight, const std::vector<std::string>& format);

std::optional<size_t> ChafaCliBytes(const fs::path& png, int cols, int rows, int cellWidth,
                                    int cellHeight) {
  std::optional<ChafaCliRun> run =
      RunChafaCli(png, cols, rows, cellWidth, cellHeight, {"-f", "sixels", "--threads", "2"});
  if (!run) return std::nullopt;
  return run->bytes;
}

std::optional<ChafaCliRun> RunChafaCli(const fs::path& png, int cols, int rows, int cellWidth,
                                       int cellHeight, const std::vector<std::string>& format) {
  int master = -1;
  int slave = -1;
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols),
               static_cast<unsigned short>(cols * cellWidth),
               static_cast<unsigned short>(rows * cellHeight)};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return std::nullopt;
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  const std::string geometry = std::to_string(cols) + "x" + std::to_string(rows);
  std::vector<std::string> args = {"chafa"};
  args.insert(args.end(), format.begin(), format.end());
  for (const std::string& arg : {std::string("-s"), geometry, std::string("--margin-bottom"),
                                 std::string("0"), png.string()})
    args.push_back(arg);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    close(master);
    setenv("TERM", "xterm", 1);
    execvp("chafa", argv.data());
    _exit(127);
  }
  close(slave);
  size_t bytes = 0;
  char buffer[65536];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the tool has gone
    bytes += static_cast<size_t>(n);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return ChafaCliRun{bytes, seconds};
}

void BM_SixSixelChartsAgainstChafaCli(benchmark::State& state) {
  Machine machine;
  const std::vector<Framebuffer> frames = SixCharts(machine, static_cast<int>(state.range(0)));
  const ChafaSymbolCells symbols;
  const TerminalPictureEncoder encoder(symbols, EncodePalettePng);
  size_t ours = 0;
  for (auto _ : state) {
    ours = 0;
    for (const Framebuffer& f : frames) {
      ours += encoder.Encode(f, PictureForm::Sixel, kFrameSized, SymbolColours::Sixteen).size();
    }
  }
  const fs::path folder =
      fs::temp_directory_path() / ("spokepad-sixel-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  size_t theirs = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const fs::path png = folder / ("chart-" + std::to_string(i + 1) + ".png");
    WritePng(frames[i], png);
    const std::optional<size_t> bytes = ChafaCliBytes(
        png, kFrameSized.cols, kFrameSized.rows, kFrameSized.cellWidth, kFrameSized.cellHeight);
    if (!bytes) {
      fs::remove_all(folder);
      state.SkipWithError("the chafa tool could not be run (Debian package chafa)");
      return;
    }
    theirs += *bytes;
  }
  fs::remove_all(folder);
  state.counters["ours_bytes"] = static_cast<double>(ours);
  state.counters["chafa_cli_bytes"] = static_cast<double>(theirs);
  state.counters["ratio"] = static_cast<double>(ours) / static_cast<double>(theirs);
}
BENCHMARK(BM_SixSixelChartsAgainstChafaCli)->Arg(45)->Arg(900)->Unit(benchmark::kMillisecond);

// A terminal that takes the bytes as a real one would be handed them: into
// a pipe that is drained as it fills, the last byte then written.
class PipeTerminal : public PictureTerminal {
 public:
  PipeTerminal(int cols, int rows, int cellWidth, int cellHeight)
      : cols_(cols), rows_(rows), cellWidth_(cellWidth), cellHeight_(cellHeight) {
    if (pipe2(fds_, O_CLOEXEC) != 0) std::abort();
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
  }
  ~PipeTerminal() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  int Cols() const override { return cols_; }
  int Rows() const override { return rows_; }
  bool PixelSize(int& width, int& height) const override {
    width = cols_ * cellWidth_;
    height = rows_ * cellHeight_;
    return true;
  }
  SymbolColours Colours() const override { return SymbolColours::Sixteen; }
  void Write(std::string_view bytes) override {
    char sink[65536];
    while (!bytes.empty()) {
      const ssize_t n = ::write(fds_[1], bytes.data(), std::min(bytes.size(), sizeof sink));
      if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
      while (::read(fds_[0], sink, sizeof sink) > 0) {
      }
    }
  }
  void SetPictureShown(bool) override {}

 private:
  int cols_, rows_, cellWidth_, cellHeight_;
  int fds_[2] = {-1, -1};
};

// From the key that asks for the next chart: the chart drawn, its picture
// made and written out. Two charts in turn, so every picture is new.
void KeyToLastByte(benchmark::State& state, int cols, int rows, int cellWidth, int cellHeight,
                   PictureForm form = PictureForm::Sixel) {
  Machine machine;
  const std::vector<RideChart> charts = BuildRideCharts(FixedDiary(900), RideSelection{});
  PipeTerminal terminal(cols, rows, cellWidth, cellHeight);
  TerminalPictureSupport support;
  support.form = form;
  support.sixelMaxWidth = 1000;
  support.sixelMaxHeight = 1000;
  TerminalPictureDisplay display(terminal, support);
  size_t k = 0;
  for (auto _ : state) {
    DrawRideChart(machine.ctx, charts[3 + k++ % 2]);  // the miles and hours bar charts
    display.ShowPicture(machine.ctx.graphics.frame);
  }
}
void BM_KeyToLastByteXterm80x25(benchmark::State& state) {
  KeyToLastByte(state, 80, 25, 8, 16);
}
void BM_KeyToLastByteXterm100x32(benchmark::State& state) {
  KeyToLastByte(state, 100, 32, 9, 19);
}
BENCHMARK(BM_KeyToLastByteXterm80x25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToLastByteXterm100x32)->Unit(benchmark::kMillisecond);

// Kitty beside sixel in the same windows: a small one (80x25 cells of 8x16,
// the picture scaled down) and a large one (200x60 of 10x20, enlarged
// twice). Target: kitty at most 1.5 times sixel's time in each.
void BM_KeyToLastByteSixel80x25(benchmark::State& state) {
  KeyToLastByte(state, 80, 25, 8, 16, PictureForm::Sixel);
}
void BM_KeyToLastByteKitty80x25(benchmark::State& state) {
  KeyToLastByte(state, 80, 25, 8, 16, PictureForm::Kitty);
}
void BM_KeyToLastByteSixel200x60(benchmark::State& state) {
  KeyToLastByte(state, 200, 60, 10, 20, PictureForm::Sixel);
}
void BM_KeyToLastByteKitty200x60(benchmark::State& state) {
  KeyToLastByte(state, 200, 60, 10, 20, PictureForm::Kitty);
}
// The block symbols of a chart in a 200x60 window, from the key to the last
// byte, beside the chafa tool drawing the same chart (its PNG) in block
// symbols at the same size. Target: at most half the tool's time.
void BM_KeyToLastByteSymbols200x60AgainstChafaCli(benchmark::State& state) {
  KeyToLastByte(state, 200, 60, 10, 20, PictureForm::Symbols);
  Machine machine;
  const std::vector<RideChart> charts = BuildRideCharts(FixedDiary(900), RideSelection{});
  DrawRideChart(machine.ctx, charts[3]);
  const fs::path folder =
      fs::temp_directory_path() / ("spokepad-symbol-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path png = folder / "chart.png";
  WritePng(machine.ctx.graphics.frame, png);
  constexpr int kRuns = 10;
  double seconds = 0;
  for (int run = 0; run < kRuns; ++run) {
    std::optional<ChafaCliRun> theirs = RunChafaCli(
        png, 200, 59, 10, 20, {"-f", "symbols", "--symbols", "block+space", "-c", "16"});
    if (!theirs) {
      fs::remove_all(folder);
      state.SkipWithError("the chafa tool could not be run (Debian package chafa)");
      return;
    }
    seconds += theirs->seconds;
  }
  fs::remove_all(folder);
  state.counters["chafa_cli_ms"] = seconds / kRuns * 1000;
}
BENCHMARK(BM_KeyToLastByteSymbols200x60AgainstChafaCli)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToLastByteSixel80x25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToLastByteKitty80x25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToLastByteSixel200x60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToLastByteKitty200x60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spokepad
