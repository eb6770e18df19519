// The summary's pass over a ride file's bytes in memory, without the process
// start and the read that `report summary` adds (big_diary times those): a
// diary of the designed size and a lifetime's, for the whole year and for one
// month. Beside it the plain way, the table decoded and each ride added to
// its totals, which the pass must match to the last bit: a run whose totals
// differ is reported as an error instead of a time.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/extended_real.h"
#include "reports/summary_report.h"
#include "rides/ride_figures.h"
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

bool SameBits(const ExtendedParts& a, const ExtendedParts& b) {
  return a.negative == b.negative && a.exponent == b.exponent && a.significand == b.significand;
}

bool SameTotals(const std::vector<RunningTotals>& a, const std::vector<RunningTotals>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].ridesCounted != b[i].ridesCounted ||
        !SameBits(a[i].TotalHoursParts(), b[i].TotalHoursParts()) ||
        !SameBits(a[i].TotalMilesParts(), b[i].TotalMilesParts()))
      return false;
  }
  return true;
}

void BM_SummaryOfRideFile(benchmark::State& state) {
  const std::string bytes = DiaryBytes(static_cast<int>(state.range(0)));
  const int month = static_cast<int>(state.range(1));
  if (!SameTotals(SummaryTotalsOfEveryBike(bytes, 4, month),
                  SummaryTotalsOfEveryBike(DecodeRideFile(bytes), 4, month))) {
    state.SkipWithError("the pass over the bytes differs from the totals of the table");
    return;
  }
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

// The plain way over a table already decoded.
void BM_SummaryOfRideTable(benchmark::State& state) {
  const RideTable table = DecodeRideFile(DiaryBytes(static_cast<int>(state.range(0))));
  const int month = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(SummaryTotalsOfEveryBike(table, 4, month));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SummaryOfRideTable)
    ->Args({900, 13})
    ->Args({1000000, 13})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spokepad
