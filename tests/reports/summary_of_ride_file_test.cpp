// The summary's totals from the ride file's bytes, checked on many random
// diaries against running totals worked out independently, on the hardware's
// extended reals (each new total stored as a Real48, as a ride is added), to
// the last bit; and the bytes split anywhere give the same totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/extended_real.h"
#include "platform/runtime_error.h"
#include "reports/summary_report.h"
#include "rides/real48.h"
#include "rides/ride_figures.h"
#include "rides/ride_file.h"

namespace spokepad {
namespace {

// Makes random diaries from fixed seeds, encodes them as ride files and compares the summary's
// totals with those of a plain loop over the same records. RandomDiary supplies the rides,
// ReferenceOf sums them for a month or the year, and ExpectTotals compares the two slot by slot,
// down to the bits. The same comparison is then made for a file handed over in random pieces, and
// a file with a cut last record must end in a read error. Slots 0 to 3 belong to the named bikes
// and slot 4 to all of them.
constexpr int kAllBikesIndex = 5;  // four names, then All Bikes

struct ReferenceTotals {
  long double hours = 0;
  long double miles = 0;
  int rides = 0;
  void Add(const RideRecord& ride) {
    // Rounded after each addition and not once at the end, so the result depends on the order of
    // the rides, which must be that of the file.
    hours = RoundToReal48(hours + RidingHours(ride));
    miles = RoundToReal48(miles + ride.miles.ToLongDouble());
    ++rides;
  }
};

std::vector<ReferenceTotals> ReferenceOf(const RideTable& rides, int month) {
  std::vector<ReferenceTotals> totals(kAllBikesIndex);
  for (const RideRecord& ride : rides.slots) {
    // Month 13 stands for the whole year and lets each ride through.
    if (month != 13 && ride.month != month) continue;
    // Bikes 1 to 4 go to slots 0 to 3. A ride with any other number, such as -1 or 6, counts only
    // in the last slot.
    if (ride.bike >= 1 && ride.bike < kAllBikesIndex)
      totals[static_cast<size_t>(ride.bike - 1)].Add(ride);
    totals.back().Add(ride);
  }
  return totals;
}

// The kinds of diary a file can hold: everyday rides, and files written
// elsewhere with any bits in the miles and any hours and minutes.
enum class Kind { Everyday, LongRides, AnyBits };

Real48 AnyReal48(std::mt19937_64& random) {
  Real48 value;
  // One draw fills all the bytes, the lowest eight bits going to the first. The sign is random as
  // well, so sums can also shrink or turn negative.
  const uint64_t bits = random();
  for (size_t i = 0; i < value.bytes.size(); ++i)
    value.bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  // Mostly near everyday sizes, so that sums meet; now and then anything.
  if (random() % 8 != 0) value.bytes[0] = static_cast<uint8_t>(120 + random() % 20);
  return value;
}

RideTable RandomDiary(std::mt19937_64& random, Kind kind, int count) {
  RideTable rides;
  for (int i = 0; i < count; ++i) {
    RideRecord r;
    r.month = static_cast<int16_t>(1 + random() % 12);
    r.day = static_cast<int16_t>(1 + random() % 28);
    // The remainder is unsigned, so it is made an int before 1 is taken off; otherwise 0 would
    // wrap round instead of giving -1.
    r.bike = static_cast<int16_t>(static_cast<int>(random() % 8) - 1);  // -1 to 6
    switch (kind) {
      case Kind::Everyday:
        r.hours = static_cast<int16_t>(random() % 5);
        r.minutes = static_cast<int16_t>(random() % 60);
        r.miles = Real48::FromDouble(static_cast<long double>(random() % 1500) / 10.0L);
        break;
      case Kind::LongRides:
        r.hours = static_cast<int16_t>(random() % 40);
        r.minutes = static_cast<int16_t>(random() % 60);
        r.miles = Real48::FromDouble(static_cast<long double>(random() % 99999) / 100.0L);
        break;
      case Kind::AnyBits:
        // From -10 to 59 hours, and below from -10 to 119 minutes, so negative times and minutes
        // past the hour are summed too.
        r.hours = static_cast<int16_t>(static_cast<int>(random() % 70) - 10);
        r.minutes = static_cast<int16_t>(static_cast<int>(random() % 130) - 10);
        r.miles = AnyReal48(random);
        break;
    }
    rides.slots.push_back(r);
  }
  return rides;
}

void ExpectSameBits(long double got, long double want, const std::string& what) {
  // Compared by parts because == takes 0 and -0 as equal. The message shows doubles, so two values
  // differing only in the last bits may print alike.
  const ExtendedParts g = ExtendedParts::Of(got);
  const ExtendedParts w = ExtendedParts::Of(want);
  EXPECT_TRUE(g.negative == w.negative && g.exponent == w.exponent &&
              g.significand == w.significand)
      << what << ": " << static_cast<double>(got) << " instead of " << static_cast<double>(want);
}

void ExpectTotals(const std::vector<RunningTotals>& got, const std::vector<ReferenceTotals>& want,
                  const std::string& what) {
  // Checked first, as the loop indexes `got` by the size of `want`.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t bike = 0; bike < want.size(); ++bike) {
    const std::string where = what + ", bike slot " + std::to_string(bike);
    EXPECT_EQ(got[bike].ridesCounted, want[bike].rides) << where;
    ExpectSameBits(got[bike].TotalHours(), want[bike].hours, where + " hours");
    ExpectSameBits(got[bike].TotalMiles(), want[bike].miles, where + " miles");
  }
}

struct DiaryCase {
  Kind kind;
  int rides;
  int diaries;
};

class SummaryOfRandomDiaries : public ::testing::TestWithParam<DiaryCase> {};

TEST_P(SummaryOfRandomDiaries, GiveTheRunningTotalsToTheLastBit) {
  // Seeded from the case itself, so each case has its own diaries and a failure can be repeated.
  std::mt19937_64 random(20261225 + static_cast<int>(GetParam().kind) * 1000 + GetParam().rides);
  for (int d = 0; d < GetParam().diaries; ++d) {
    const RideTable rides = RandomDiary(random, GetParam().kind, GetParam().rides);
    const std::string bytes = EncodeRideFile(rides);
    // The whole year first, then one month drawn anew for each diary.
    for (int month : {13, static_cast<int>(1 + random() % 12)}) {
      const std::string what = "diary " + std::to_string(d) + ", month " + std::to_string(month);
      ExpectTotals(SummaryTotalsOfEveryBike(bytes, kAllBikesIndex, month),
                   ReferenceOf(rides, month), what);
      // An ASSERT in ExpectTotals leaves only that function, so the test stops itself here instead
      // of repeating the failure for later diaries.
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SummaryOfRandomDiaries,
                         ::testing::Values(DiaryCase{Kind::Everyday, 3000, 40},
                                           DiaryCase{Kind::Everyday, 100000, 2},
                                           DiaryCase{Kind::LongRides, 20000, 10},
                                           DiaryCase{Kind::AnyBits, 2000, 60}),
                         [](const ::testing::TestParamInfo<DiaryCase>& info) {
                           // The ride count keeps the two Everyday cases apart, as test names must
                           // be unique: Kind0_3000Rides and Kind0_100000Rides.
                           return "Kind" + std::to_string(static_cast<int>(info.param.kind)) + "_" +
                                  std::to_string(info.param.rides) + "Rides";
                         });

// The file's bytes arrive as they are read, split anywhere, a record across
// two pieces or more.
TEST(SummaryTotalsFromRideFile, BytesSplitAnywhereGiveTheSameTotals) {
  std::mt19937_64 random(7);
  const RideTable rides = RandomDiary(random, Kind::AnyBits, 5000);
  const std::string bytes = EncodeRideFile(rides);
  for (size_t largest : {size_t{1}, size_t{23}, size_t{4096}}) {
    SummaryTotalsFromRideFile summing(kAllBikesIndex, 13);
    for (size_t at = 0; at < bytes.size();) {
      // Between 1 and `largest` bytes, but no more than are left. It is never 0, so the loop moves
      // on; with `largest` 1 the file arrives byte by byte.
      const size_t piece = std::min(bytes.size() - at, 1 + random() % largest);
      summing.Take(std::string_view(bytes).substr(at, piece));
      at += piece;
    }
    ExpectTotals(summing.Totals(), ReferenceOf(rides, 13),
                 "pieces of up to " + std::to_string(largest));
  }
}

TEST(SummaryTotalsFromRideFile, ALastRecordCutShortIsTheReadError) {
  std::mt19937_64 random(8);
  const std::string bytes = EncodeRideFile(RandomDiary(random, Kind::Everyday, 10));
  for (size_t cut : {size_t{1}, size_t{21}}) {
    SummaryTotalsFromRideFile summing(kAllBikesIndex, 13);
    summing.Take(std::string_view(bytes).substr(0, 100));
    // The rest of the file without its last `cut` bytes, so the final record stays incomplete.
    summing.Take(std::string_view(bytes).substr(100, bytes.size() - 100 - cut));
    try {
      // Only this call is inside the try: Take cannot know that no more bytes will follow, so the
      // error has to come when the totals are asked for.
      summing.Totals();
      ADD_FAILURE() << "a short last record was summed";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), rte::kDiskRead);
    }
  }
}

}  // namespace
}  // namespace spokepad
