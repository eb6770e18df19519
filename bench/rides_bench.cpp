// Loading, sorting and saving the ride file: a diary of the designed size
// (900 rides), a very large one (100,000 rides) and a lifetime's (1,000,000);
// and saving one ride the way the form does (its sort and the save) beside
// the bare write of the same file, whose 1.5 times is the target.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/context.h"
#include "bench_devices.h"
#include "rides/ride_file.h"
#include "support/ride_maker.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

using Bench = bench::BenchMachine;

RideTable ShuffledDiary(int rides) {
  std::mt19937 random(17);
  RideTable table;
  for (int i = 0; i < rides; ++i) {
    const int month = static_cast<int>(1 + random() % 12);
    const int day = static_cast<int>(1 + random() % 28);
    const long double miles = static_cast<long double>(random() % 1000) / 10;
    table.slots.push_back(test::MakeRide(month, day, miles));
  }
  return table;
}

void BM_LoadRideTable(benchmark::State& state) {
  Bench b;
  b.ctx.rides = ShuffledDiary(static_cast<int>(state.range(0)));
  SaveRideTable(b.ctx, "");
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
  for (auto _ : state) SaveRideTable(b.ctx, "");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The form's SAVE of a new ride in a diary in date order: the sort that moves
// it to its place, then the save.
void BM_SaveOneRide(benchmark::State& state) {
  Bench b;
  RideTable diary = ShuffledDiary(static_cast<int>(state.range(0)));
  SortRidesByDate(diary);
  RideRecord added = diary.slots[diary.slots.size() / 2];
  added.hours = 2;
  for (auto _ : state) {
    state.PauseTiming();
    b.ctx.rides = diary;
    b.ctx.rides.slots.push_back(added);
    state.ResumeTiming();
    SortRides(b.ctx);
    SaveRideTable(b.ctx, "");
  }
  state.SetLabel("target <= 1.5 x BM_BareWriteOfTheFile");
}

// The same bytes written, flushed, renamed over the file and the folder
// flushed, with nothing else.
void BM_BareWriteOfTheFile(benchmark::State& state) {
  Bench b;
  const std::string bytes(static_cast<size_t>(state.range(0) + 1) * kRideRecordSize, '\1');
  const fs::path folder = b.ctx.dataFolder.path();
  for (auto _ : state) {
    const fs::path temp = folder / ".RIDEDATA.SP.bare00";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 ||
        ::rename(temp.c_str(), (folder / "RIDEDATA.SP").c_str()) != 0) {
      state.SkipWithError("bare write failed");
      break;
    }
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(dir);
    ::close(dir);
  }
}

BENCHMARK(BM_SaveOneRide)->Arg(900)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWriteOfTheFile)->Arg(900)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRideTable)->Arg(900)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortRides)->Arg(900)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
// Each save flushes the file to disk, so its time is mostly the disk's.
BENCHMARK(BM_SaveRideTable)->Arg(900)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spokepad
