// Drawing a chart of 900 rides, and turning one 640x480 frame into terminal
// output in each form, with the bytes each form sends.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "app/context.h"
#include "app/graphics_startup.h"
#include "bench_devices.h"
#include "charts/chart_drawing.h"
#include "graphics/graphics.h"
#include "linux/chafa_symbol_cells.h"
#include "linux/palette_png.h"
#include "terminal/picture_encoder.h"

namespace spokepad {
namespace {

// A context whose graphics have been started in VGA, 640x480.
struct Machine {
  Machine() {
    InstallGraphicsImages(ctx);
    CheckGraphics(ctx);
  }
  bench::BenchMachine devices;
  Context& ctx = devices.ctx;
};

RideChart ChartOf(int rides, ChartKind kind) {
  RideChart chart;
  chart.title = kind == ChartKind::Bar ? "Daily Miles" : "Total Miles";
  chart.timeName = "Year";
  chart.kind = kind;
  long double total = 0;
  for (int k = 1; k <= rides; ++k) {
    long double miles = 5 + (k * 37) % 23;
    total = kind == ChartKind::Line ? RoundToReal48(total + miles) : miles;
    chart.points.push_back(
        {Real48::FromDouble(total), int16_t(1 + (k - 1) * 12 / rides), int16_t(1 + k % 28)});
  }
  chart.scaleMaximum = Real48::FromDouble(kind == ChartKind::Line ? total : 27.0L);
  return chart;
}

void BM_DrawBarChartOf900Rides(benchmark::State& state) {
  Machine machine;
  const RideChart chart = ChartOf(900, ChartKind::Bar);
  for (auto _ : state) {
    DrawRideChart(machine.ctx, chart);
    benchmark::DoNotOptimize(machine.ctx.graphics.frame.pixels.data());
  }
}
BENCHMARK(BM_DrawBarChartOf900Rides)->Unit(benchmark::kMillisecond);

// Target: at most 30 ms. Each bar is then a pixel or less wide, so nearly
// all the work is straight lines and fills.
void BM_DrawBarChartOf100000Rides(benchmark::State& state) {
  Machine machine;
  const RideChart chart = ChartOf(100000, ChartKind::Bar);
  for (auto _ : state) {
    DrawRideChart(machine.ctx, chart);
    benchmark::DoNotOptimize(machine.ctx.graphics.frame.pixels.data());
  }
}
BENCHMARK(BM_DrawBarChartOf100000Rides)->Unit(benchmark::kMillisecond);

void BM_DrawLineChartOf900Rides(benchmark::State& state) {
  Machine machine;
  const RideChart chart = ChartOf(900, ChartKind::Line);
  for (auto _ : state) {
    DrawRideChart(machine.ctx, chart);
    benchmark::DoNotOptimize(machine.ctx.graphics.frame.pixels.data());
  }
}
BENCHMARK(BM_DrawLineChartOf900Rides)->Unit(benchmark::kMillisecond);

// One VGA chart frame sent as a full-window picture: an 80x29 terminal for
// symbols; for pixels the frame at its own size, a 100x32 terminal of 9x19
// cells (xterm's usual size) and a large 160x50 one of 10x20 cells.
void EncodeFrame(benchmark::State& state, PictureForm form, PictureArea area) {
  Machine machine;
  DrawRideChart(machine.ctx, ChartOf(45, ChartKind::Bar));
  const Framebuffer frame = machine.ctx.graphics.frame;
  const ChafaSymbolCells symbols;
  const TerminalPictureEncoder encoder(symbols, EncodePalettePng);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = encoder.Encode(frame, form, area, SymbolColours::Sixteen);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  const PictureLayout layout = LayOutPicture(form, area);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["cells"] = layout.cols * layout.rows;
  state.counters["image_px"] = static_cast<double>(layout.pixelWidth) * layout.pixelHeight;
}

void BM_EncodeSymbols80x29(benchmark::State& state) {
  EncodeFrame(state, PictureForm::Symbols, {80, 28, 0, 0, 0, 0});
}
// Exactly 640x480 pixels: 64x24 cells of 10x20.
void BM_EncodeSixel640x480(benchmark::State& state) {
  EncodeFrame(state, PictureForm::Sixel, {64, 24, 10, 20, 0, 0});
}
void BM_EncodeKitty640x480(benchmark::State& state) {
  EncodeFrame(state, PictureForm::Kitty, {64, 24, 10, 20, 0, 0});
}
void BM_EncodeSixelXterm(benchmark::State& state) {
  EncodeFrame(state, PictureForm::Sixel, {100, 31, 9, 19, 1000, 1000});
}
void BM_EncodeSixelLarge(benchmark::State& state) {
  EncodeFrame(state, PictureForm::Sixel, {160, 49, 10, 20, 0, 0});
}
void BM_EncodeKittyXterm(benchmark::State& state) {
  EncodeFrame(state, PictureForm::Kitty, {100, 31, 9, 19, 0, 0});
}
void BM_EncodeKittyLarge(benchmark::State& state) {
  EncodeFrame(state, PictureForm::Kitty, {160, 49, 10, 20, 0, 0});
}
BENCHMARK(BM_EncodeSymbols80x29)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeSixel640x480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeKitty640x480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeSixelXterm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeSixelLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeKittyXterm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeKittyLarge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spokepad
