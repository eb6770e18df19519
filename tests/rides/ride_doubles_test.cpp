// Which rides an import leaves out: one activity read twice, CSV rows equal
// to an earlier row, and as many equal rides as the diary already holds.
#include "rides/ride_doubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rides/imported_rides.h"
#include "support/ride_maker.h"

namespace spokepad {
namespace {

constexpr int64_t kMorning = 1714548600;  // 1 May 2024 07:30 UTC
constexpr int64_t kEvening = kMorning + 9 * 3600;

// Every ride of a case is the same commute (5 July, 12.3 miles, 40
// minutes, no names) unless it says otherwise.
RideRecord Commute(long double miles = 12.3L) {
  return test::MakeRide(7, 5, miles, 0, 40, 0, 0, 0, 0);
}

IncomingRide Activity(int64_t start, double meters, RideRecord ride = Commute()) {
  return {.ride = ride,
          .identity = ActivityIdentity{.startUtc = start, .meters = meters},
          .season = 2024};
}

IncomingRide Row(RideRecord ride = Commute()) {
  return {.ride = ride, .identity = std::nullopt, .season = 0};
}

struct DoublesCase {
  std::string what;
  size_t inDiary;  // commutes already there
  std::vector<IncomingRide> incoming;
  ImportRule rule;
  size_t added;
};

std::vector<DoublesCase> DoublesCases() {
  return {
      {"a device's file and a phone's track of one ride",
       0,
       {Activity(kMorning, 19795), Activity(kMorning, 19900)},
       {},
       1},
      {"one start, distances 2% apart: two rides",
       0,
       {Activity(kMorning, 19795), Activity(kMorning, 20200)},
       {},
       2},
      {"out and back: equal figures, different starts",
       0,
       {Activity(kMorning, 19795), Activity(kEvening, 19795)},
       {},
       2},
      {"out and back with one already in the diary",
       1,
       {Activity(kMorning, 19795), Activity(kEvening, 19795)},
       {},
       1},
      {"out and back again", 2, {Activity(kMorning, 19795), Activity(kEvening, 19795)}, {}, 0},
      {"out and back, each read twice, one in the diary",
       1,
       {Activity(kMorning, 19795), Activity(kEvening, 19795), Activity(kEvening, 19800),
        Activity(kMorning, 19790)},
       {},
       1},
      {"two equal rows: the second is a double", 0, {Row(), Row()}, {}, 1},
      {"two equal rows with --allow-doubles", 0, {Row(), Row()}, {.allowDoubles = true}, 2},
      {"an equal row and activity, one in the diary", 1, {Row(), Activity(kMorning, 19795)}, {}, 1},
      {"another distance is another ride", 1, {Row(Commute(12.4L))}, {}, 1},
      {"--allow-doubles still takes an activity once",
       1,
       {Activity(kMorning, 19795), Activity(kMorning, 19795)},
       {.allowDoubles = true},
       1},
      {"--replace keeps equal rides of different starts",
       3,
       {Activity(kMorning, 19795), Activity(kEvening, 19795), Activity(kEvening, 19795)},
       {.replace = true},
       2},
  };
}

TEST(RideDoubles, EachCaseAddsWhatItShould) {
  const ImportLists lists{DiaryNames{}};
  for (const DoublesCase& c : DoublesCases()) {
    RideTable present;
    present.slots.assign(c.inDiary, Commute());
    const ImportedRides joined = JoinImportedRides(present, c.incoming, lists, c.rule);
    EXPECT_EQ(joined.added, c.added) << c.what;
    EXPECT_EQ(joined.doubles, c.incoming.size() - c.added) << c.what;
    const size_t kept = c.rule.replace ? 0 : c.inDiary;
    EXPECT_EQ(joined.rides.slots.size(), kept + c.added) << c.what;
  }
}

TEST(RideDoubles, TheFirstReadOfAnActivityStays) {
  // The later read is left out wherever it stands in the import.
  const std::vector<IncomingRide> incoming = {Activity(kEvening, 19795),
                                              Activity(kMorning, 19795, Commute(12.2L)),
                                              Activity(kMorning, 19700, Commute(12.25L))};
  EXPECT_EQ(FindRepeatedReads(incoming), (std::vector<bool>{false, false, true}));
}

// The doubles as they were found before the diary was looked up through a
// hash: the present rides and the incoming ones sorted together by their
// bytes, names as their first positions, and each run of equal rides taken
// in order.
std::vector<bool> DoublesBySorting(const RideTable& present,
                                   const std::vector<IncomingRide>& incoming,
                                   const ImportLists& lists) {
  using Key = std::array<uint8_t, kRideRecordSize>;
  const auto keyOf = [&](const RideRecord& ride) {
    RideRecord canonical = ride;
    canonical.bike = static_cast<int16_t>(lists.lists[0].CanonicalPosition(ride.bike));
    canonical.start = static_cast<int16_t>(lists.lists[1].CanonicalPosition(ride.start));
    canonical.destination =
        static_cast<int16_t>(lists.lists[2].CanonicalPosition(ride.destination));
    canonical.route = static_cast<int16_t>(lists.lists[3].CanonicalPosition(ride.route));
    return canonical.ToBytes();
  };
  std::vector<bool> doubles = FindRepeatedReads(incoming);
  std::vector<std::pair<Key, size_t>> entries;
  for (size_t i = 0; i < present.slots.size(); ++i) entries.push_back({keyOf(present.slots[i]), i});
  const size_t presentCount = present.slots.size();
  for (size_t i = 0; i < incoming.size(); ++i)
    if (!doubles[i]) entries.push_back({keyOf(incoming[i].ride), presentCount + i});
  std::sort(entries.begin(), entries.end());
  for (size_t begin = 0; begin < entries.size();) {
    size_t end = begin + 1;
    while (end < entries.size() && entries[end].first == entries[begin].first) ++end;
    size_t standing = 0;
    bool rowSeen = false;
    for (size_t i = begin; i < end; ++i) {
      if (entries[i].second < presentCount) {
        ++standing;
        continue;
      }
      const size_t index = entries[i].second - presentCount;
      if (!incoming[index].identity) {
        if (rowSeen) {
          doubles[index] = true;
          continue;
        }
        rowSeen = true;
      }
      if (standing > 0) {
        --standing;
        doubles[index] = true;
      }
    }
    begin = end;
  }
  return doubles;
}

// Diaries and imports drawn from few values, so that equal rides are common:
// names listed twice, rows and activities of a few starts mixed.
TEST(RideDoubles, LeavesOutWhatSortingEveryRideTogetherLeftOut) {
  DiaryNames names;
  names.lists[0] = std::vector<std::string>{"Trek", "Road", "Trek"};
  names.lists[1] = std::vector<std::string>{"Home", "Home", "Office"};
  const ImportLists lists{names};
  std::mt19937 random(5072024);
  const auto ride = [&] {
    return test::MakeRide(7, 1 + static_cast<int>(random() % 3), 10.0L + random() % 3, 0, 40,
                          static_cast<int>(random() % 4), static_cast<int>(random() % 4), 0, 0);
  };
  for (int round = 0; round < 2000; ++round) {
    RideTable present;
    for (size_t i = random() % 12; i > 0; --i) present.slots.push_back(ride());
    std::vector<IncomingRide> incoming;
    for (size_t i = random() % 8; i > 0; --i) {
      if (random() % 2 == 0) {
        incoming.push_back(Row(ride()));
      } else {
        incoming.push_back(
            Activity(kMorning + 3600 * static_cast<int64_t>(random() % 3), 19795, ride()));
      }
    }
    ASSERT_EQ(FindDoubles(present, incoming, lists), DoublesBySorting(present, incoming, lists))
        << "round " << round;
  }
}

}  // namespace
}  // namespace spokepad
