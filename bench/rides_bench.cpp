// Loading, sorting and saving the ride file: a diary of the designed size
// (900 rides) and a very large one (100,000 rides).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/context.h"
#include "bench_devices.h"
#include "rides/ride_file.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

using Bench = bench::BenchMachine;

RideTable ShuffledDiary(int rides) {
  std::mt19937 random(17);
  RideTable table;
  for (int i = 0; i < rides; ++i) {
    RideRecord r;
    r.month = static_cast<int16_t>(1 + random() % 12);
    r.day = static_cast<int16_t>(1 + random() % 28);
    r.hours = 1;
    r.bike = r.start = r.destination = r.route = 1;
    r.miles = Real48::FromDouble(static_cast<long double>(random() % 1000) / 10);
    table.slots.push_back(r);
  }
  return table;
}

void BM_LoadRideTable(benchmark::State& state) {
  Bench b;
  b.ctx.rides = ShuffledDiary(static_cast<int>(state.range(0)));
  SaveRideTable(b.ctx, 0, "");
  for (auto _ : state) {
    LoadRideTable(b.ctx);
    benchmark::DoNotOptimize(b.ctx.rides.slots.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortRides(benchmark::State& state) {
  Bench b;
  RideTable shuffled = ShuffledDiary(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    b.ctx.rides = shuffled;
    state.ResumeTiming();
    SortRides(b.ctx);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaveRideTable(benchmark::State& state) {
  Bench b;
  b.ctx.rides = ShuffledDiary(static_cast<int>(state.range(0)));
  for (auto _ : state) SaveRideTable(b.ctx, 0, "");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_LoadRideTable)->Arg(900)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortRides)->Arg(900)->Arg(100000)->Unit(benchmark::kMicrosecond);
// Each save flushes the file to disk, so its time is mostly the disk's.
BENCHMARK(BM_SaveRideTable)->Arg(900)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spokepad
