// Export and import of a very large diary (100,000 rides): the import is to
// take well under a second, checks, name look-ups, sort and encoding
// included; the export likewise.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "cli/ride_export.h"
#include "cli/ride_import.h"
#include "rides/ride_file.h"

namespace spokepad {
namespace {

constexpr int kRides = 100'000;

DiaryNames Names() {
  DiaryNames names;
  names.lists[0] = std::vector<std::string>{"Trek", "Schwinn", "Cannondale"};
  names.lists[1] = std::vector<std::string>{"Home", "Office", "Station"};
  names.lists[2] = std::vector<std::string>{"Lake", "Office", "Hill"};
  names.lists[3] = std::vector<std::string>{"Main Road", "River Trail", "Back Lanes"};
  return names;
}

RideTable BigDiary() {
  std::mt19937 random(7);
  RideTable table;
  for (int i = 0; i < kRides; ++i) {
    RideRecord ride;
    ride.month = static_cast<int16_t>(1 + random() % 12);
    ride.day = static_cast<int16_t>(1 + random() % 28);
    ride.bike = static_cast<int16_t>(1 + random() % 3);
    ride.hours = static_cast<int16_t>(random() % 5);
    ride.minutes = static_cast<int16_t>(1 + random() % 59);
    ride.start = static_cast<int16_t>(1 + random() % 3);
    ride.destination = static_cast<int16_t>(1 + random() % 3);
    ride.route = static_cast<int16_t>(1 + random() % 3);
    ride.miles = Real48::FromDouble((1 + random() % 9999) / 10.0L);
    table.slots.push_back(ride);
  }
  return table;
}

void BM_ExportHundredThousandRides(benchmark::State& state) {
  const RideTable table = BigDiary();
  const DiaryNames names = Names();
  for (auto _ : state) benchmark::DoNotOptimize(RidesAsCsv(table, names));
}
BENCHMARK(BM_ExportHundredThousandRides)->Unit(benchmark::kMillisecond);

void BM_ImportHundredThousandRows(benchmark::State& state) {
  const DiaryNames names = Names();
  const std::string csv = RidesAsCsv(BigDiary(), names);
  for (auto _ : state) {
    ImportPlan plan = PlanImport(csv, names);
    if (!plan.problems.empty()) state.SkipWithError(plan.problems.front().message.c_str());
    benchmark::DoNotOptimize(EncodeRideFile(RidesAfterImport(RideTable{}, plan)));
  }
}
BENCHMARK(BM_ImportHundredThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spokepad
