// Loading, sorting and saving the ride file: a diary of the designed size
// (900 rides) and a very large one (100,000 rides).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/context.h"
#include "platform/posix_data_folder.h"
#include "rides/ride_file.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

// Devices that are never asked for anything: the ride file operations only
// touch the screen when sorting, and a benchmark shows nothing.
struct QuietConsole : Console {
  void Present(const CellScreen&) override {}
  std::optional<InputEvent> Poll(int) override { return std::nullopt; }
  bool HasColour() const override { return true; }
};
struct QuietClock : Clock {
  int64_t NowMs() override { return 0; }
  void SleepMs(int) override {}
  CalendarDate Today() override { return {}; }
};
struct QuietSpeaker : Speaker {
  void Tone(int, int) override {}
  void Silence(int) override {}
  void Beep() override {}
};
struct QuietPrinter : PrinterPort {
  uint8_t Status() override { return 144; }
  bool Write(std::string_view) override { return true; }
  bool EndJob() override { return true; }
  void AbandonJob() override {}
};
struct QuietDisplay : PictureDisplay {
  Capability Probe() override { return Capability::None; }
  void ShowPicture(const Framebuffer&) override {}
  void HidePicture() override {}
};

struct Bench {
  Bench() : folder(MakeFolder()), ctx(Devices{console, clock, speaker, printer, display}, folder) {}
  ~Bench() {
    std::error_code ec;
    fs::remove_all(folder.path(), ec);
  }
  static fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "spokepad-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }
  QuietConsole console;
  QuietClock clock;
  QuietSpeaker speaker;
  QuietPrinter printer;
  QuietDisplay display;
  PosixDataFolder folder;
  Context ctx;
};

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
