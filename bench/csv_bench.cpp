// Export and import of a very large diary (100,000 rides): the import is to
// take well under a second, checks, name look-ups, sort and encoding
// included; the export likewise.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cli/ride_export.h"
#include "rides/csv_import.h"
#include "rides/imported_rides.h"
#include "rides/incoming_ride.h"
#include "rides/miles_text.h"
#include "rides/ride_file.h"
#include "support/ride_maker.h"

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
    // Drawn one by one in this order, so the diary stays the same.
    const int month = static_cast<int>(1 + random() % 12);
    const int day = static_cast<int>(1 + random() % 28);
    const int bike = static_cast<int>(1 + random() % 3);
    const int hours = static_cast<int>(random() % 5);
    const int minutes = static_cast<int>(1 + random() % 59);
    const int start = static_cast<int>(1 + random() % 3);
    const int destination = static_cast<int>(1 + random() % 3);
    const int route = static_cast<int>(1 + random() % 3);
    const long double miles = (1 + random() % 9999) / 10.0L;
    table.slots.push_back(
        test::MakeRide({month, day, bike, hours, minutes, miles, start, destination, route}));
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
    ImportLists lists(names);
    std::vector<IncomingRide> rides;
    std::string problem;
    ReadCsvRides(
        PiecesOf(csv), lists,
        [&](const RideRecord& ride) {
          rides.push_back({ride, {}, 0});
        },
        [&](const ImportProblem& found) {
          if (problem.empty()) problem = found.message;
        });
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    const ImportedRides joined = JoinImportedRides(RideTable{}, std::move(rides), lists, {});
    benchmark::DoNotOptimize(EncodeRideFile(joined.rides));
  }
}
BENCHMARK(BM_ImportHundredThousandRows)->Unit(benchmark::kMillisecond);

// The export's miles texts: the exact integer path against the search through
// printf it stands in for, on the diary's miles. The texts must be the same;
// a run where they differ is reported as an error instead of a time.
void BM_MilesTextOfTheDiary(benchmark::State& state) {
  const RideTable diary = BigDiary();
  const bool exact = state.range(0) != 0;
  for (const RideRecord& ride : diary.slots) {
    if (MilesText(ride.miles) != MilesTextBySearch(ride.miles)) {
      state.SkipWithError("the exact miles text differs from the search's");
      return;
    }
  }
  for (auto _ : state) {
    for (const RideRecord& ride : diary.slots)
      benchmark::DoNotOptimize(exact ? MilesText(ride.miles) : MilesTextBySearch(ride.miles));
  }
  state.SetItemsProcessed(state.iterations() * kRides);
  state.SetLabel(exact ? "exact" : "by search");
}
BENCHMARK(BM_MilesTextOfTheDiary)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spokepad
