#include "rides/distance_text_cache.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rides/miles_text.h"
#include "rides/shown_distance.h"

namespace spokepad {
namespace {

Real48 RandomDistance(std::mt19937& random) {
  Real48 value;
  for (uint8_t& byte : value.bytes) byte = static_cast<uint8_t>(random());
  value.bytes[0] = static_cast<uint8_t>(110 + random() % 40);
  return value;
}

// Values asked for again and again, in an order that sends several to the
// same place in the table, and values past what it keeps: every text is the
// one its function makes, whichever way it came.
TEST(DistanceTextCache, GivesTheTextOfEveryValueAskedForAgainAndPastWhatItKeeps) {
  std::mt19937 random(7);
  std::vector<Real48> values;
  for (int tenths = 0; tenths < 2000; ++tenths)
    values.push_back(Real48::FromDouble(tenths / 10.0L));
  for (int i = 0; i < 200; ++i) values.push_back(RandomDistance(random));
  Real48 negative = Real48::FromDouble(12.5L);
  negative.bytes[real48_layout::kSignByte] |= real48_layout::kSignBit;
  values.push_back(negative);

  struct Unit {
    const char* name;
    DistanceTextCache cache;
    std::string (*text)(const Real48&);
  };
  std::vector<Unit> units;
  units.push_back({"miles", MilesTextCache(), MilesText});
  units.push_back({"km", KilometreTextCache(), KilometreText});
  for (Unit& unit : units) {
    for (int round = 0; round < 3; ++round) {
      for (const Real48& value : values) {
        ASSERT_EQ(unit.cache.TextOf(value), unit.text(value)) << unit.name << " round " << round;
      }
    }
  }
}

TEST(DistanceTextCache, KeepsNoMoreThanItsLimitAndStillAnswersBeyondIt) {
  int made = 0;
  DistanceTextCache cache([&](const Real48& value) {
    ++made;
    return MilesText(value);
  });
  const int past = static_cast<int>(DistanceTextCache::kMostHeld) + 500;
  std::vector<Real48> values;
  for (int i = 1; i <= past; ++i) values.push_back(Real48::FromDouble(i / 100.0L));
  for (const Real48& value : values) ASSERT_EQ(cache.TextOf(value), MilesText(value));
  EXPECT_EQ(made, past);
  // The kept ones are not made again; the ones past the limit are.
  made = 0;
  for (const Real48& value : values) ASSERT_EQ(cache.TextOf(value), MilesText(value));
  EXPECT_EQ(made, 500);
}

// A look-up that keeps nothing: no place before a value is asked for, and
// after it the place of the same text, past the limit none again.
TEST(DistanceTextCache, PlacesAreThoseOfTheTextsKeptAndNoneBeyondThem) {
  DistanceTextCache cache = MilesTextCache();
  const int past = static_cast<int>(DistanceTextCache::kMostHeld) + 50;
  std::vector<Real48> values;
  for (int i = 1; i <= past; ++i) values.push_back(Real48::FromDouble(i / 100.0L));
  ASSERT_EQ(cache.PlaceOf(values[0]), DistanceTextCache::kNotHeld);
  for (const Real48& value : values) (void)cache.TextOf(value);
  for (size_t i = 0; i < DistanceTextCache::kMostHeld; ++i) {
    const uint32_t place = cache.PlaceOf(values[i]);
    ASSERT_TRUE(place != DistanceTextCache::kNotHeld &&
                cache.HeldText(place) == MilesText(values[i]))
        << i;
  }
  for (size_t i = DistanceTextCache::kMostHeld; i < values.size(); ++i)
    ASSERT_EQ(cache.PlaceOf(values[i]), DistanceTextCache::kNotHeld) << i;
}

}  // namespace
}  // namespace spokepad
