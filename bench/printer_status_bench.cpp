// How long the text report waits for the printer's status when no print
// service runs: it must answer at once, not after a connection time-out.
#include <benchmark/benchmark.h>
#include <cups/cups.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "linux/cups_printer.h"

namespace {

void BM_StatusWithoutService(benchmark::State& state) {
  std::string socket =
      (std::filesystem::temp_directory_path() / "spokepad-bench-none.sock").string();
  ::setenv("CUPS_SERVER", socket.c_str(), 1);
  cupsSetServer(nullptr);
  spokepad::CupsPrinter printer;
  for (auto _ : state) benchmark::DoNotOptimize(printer.Status());
}
BENCHMARK(BM_StatusWithoutService)->Unit(benchmark::kMicrosecond);

}  // namespace
