// What one writer at a time costs: taking the writer's lock at start-up and
// the save lock at each save, each against a target of 0.1 ms, and a whole
// save of one ride's file with its lock beside the bare save without it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_devices.h"
#include "rides/ride_record.h"
#include "storage/data_files.h"
#include "storage/folder_lock.h"

namespace {

using spokepad::bench::BenchMachine;

constexpr double kTargetMs = 0.1;

void ReportTarget(benchmark::State& state) {
  state.counters["target_ms"] = kTargetMs;
}

// Start-up: the lock file opened (created the first time), byte 0 taken and
// the process id noted; then let go, as at the program's end.
void BM_TakeWritersLockAtStart(benchmark::State& state) {
  BenchMachine machine;
  for (auto _ : state) {
    spokepad::WriterLockAttempt attempt = spokepad::TakeWriterLock(machine.ctx.dataFolder, false);
    if (attempt.outcome != spokepad::WriterLockAttempt::Outcome::Taken) state.SkipWithError("lock");
    benchmark::DoNotOptimize(attempt);
  }
  ReportTarget(state);
}
BENCHMARK(BM_TakeWritersLockAtStart)->Unit(benchmark::kMillisecond);

// Each save: the save lock taken and let go, with the writer's lock held.
void BM_TakeSaveLockAtEachSave(benchmark::State& state) {
  BenchMachine machine;
  spokepad::WriterLockAttempt writer = spokepad::TakeWriterLock(machine.ctx.dataFolder, false);
  for (auto _ : state) {
    spokepad::FolderLock lock = spokepad::TakeSaveLock(machine.ctx.dataFolder);
    if (!lock.Holds()) state.SkipWithError("no save lock");
  }
  ReportTarget(state);
}
BENCHMARK(BM_TakeSaveLockAtEachSave)->Unit(benchmark::kMillisecond);

// A save of a 900-ride file, with the lock file there (as under a writer)
// and without it: the difference is the lock's share of a save.
void BM_SaveOfAFullDiary(benchmark::State& state) {
  BenchMachine machine;
  spokepad::WriterLockAttempt writer;
  if (state.range(0) != 0) writer = spokepad::TakeWriterLock(machine.ctx.dataFolder, false);
  const std::string bytes(size_t{900} * spokepad::kRideRecordSize, '\1');
  for (auto _ : state) {
    spokepad::AtomicFileWriter file;
    if (!file.Begin(machine.ctx.dataFolder, machine.ctx.dataFolder.path() / "RIDEDATA.SP")) {
      state.SkipWithError("the ride file cannot be created");
      return;
    }
    spokepad::WriteAndCommitOrRaise(file, bytes);
  }
  state.SetLabel(state.range(0) != 0 ? "with the lock" : "without");
}
BENCHMARK(BM_SaveOfAFullDiary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
