// The summary's pass over a ride file's bytes in memory, without the process
// start and the read that `report summary` adds (big_diary times those): a
// diary of the designed size and a lifetime's, for the whole year and for one
// month.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "reports/summary_report.h"
#include "rides/ride_file.h"
#include "support/ride_maker.h"

namespace spokepad {
namespace {

// Rides of three bikes over the year, up to five hours and 99.9 miles.
std::string DiaryBytes(int rides) {
  std::mt19937 random(1000000);
  RideTable table;
  for (int i = 0; i < rides; ++i) {
    RideRecord ride =
        test::MakeRide(static_cast<int>(1 + random() % 12), static_cast<int>(1 + random() % 28),
                       static_cast<long double>(1 + random() % 999) / 10);
    ride.bike = static_cast<int16_t>(1 + random() % 3);
    ride.hours = static_cast<int16_t>(random() % 5);
    ride.minutes = static_cast<int16_t>(random() % 60);
    table.slots.push_back(ride);
  }
  return EncodeRideFile(table);
}

void BM_SummaryOfRideFile(benchmark::State& state) {
  const std::string bytes = DiaryBytes(static_cast<int>(state.range(0)));
  const int month = static_cast<int>(state.range(1));
  for (auto _ : state) {
    SummaryTotalsFromRideFile summing(4, month);
    summing.Take(bytes);
    benchmark::DoNotOptimize(summing.Totals());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SummaryOfRideFile)
    ->Args({900, 13})
    ->Args({1000000, 13})
    ->Args({1000000, 6})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spokepad
