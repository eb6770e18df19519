#include "rides/shown_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/number_text.h"
#include "rides/miles_text.h"

namespace spokepad {
namespace {

using Wide = __int128;

Wide Abs(Wide v) {
  return v < 0 ? -v : v;
}

// |r - tenths / 16.09344| scaled by 1609344 * 2^shift, worked out in
// integers: an independent measure of how near a Real48 lies to the miles
// of a kilometre value given in tenths (km / 1.609344 = tenths * 100000 /
// 1609344 exactly).
Wide DistanceToKilometreTenths(const Real48& r, long long tenths) {
  const int exponent = r.ExponentByte() - 129 - 39;  // r = mantissa * 2^exponent
  EXPECT_LT(exponent, 0);
  const Wide mantissa = static_cast<Wide>(r.Mantissa());
  const Wide numerator = static_cast<Wide>(tenths) * 100000;
  return Abs(mantissa * 1609344 - (numerator << -exponent));
}

Real48 Step(const Real48& r, int steps) {
  const long double unit = std::ldexp(1.0L, r.ExponentByte() - 129 - 39);
  return Real48::FromDouble(r.ToLongDouble() + steps * unit);
}

std::string TenthsText(long long tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// What the shortest text of a one-decimal value is: the value itself, without
// a decimal of 0.
std::string ShortestOf(long long tenths) {
  return tenths % 10 == 0 ? std::to_string(tenths / 10) : TenthsText(tenths);
}

TEST(ShownDistance, TypedKilometresComeBackAsTypedThroughTheFile) {
  struct Case {
    double typed;
    const char* shown;  // the form's two decimals
  };
  const Case cases[] = {
      {0.1, " 0.10"}, {1.6, " 1.60"}, {16.1, "16.10"}, {100.0, "100.00"}, {99999.9, "99999.90"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<Real48> stored = MilesOfKilometres(c.typed);
    ASSERT_TRUE(stored);
    // Through the file's six bytes and back.
    Real48 reread;
    reread.bytes = stored->bytes;
    const long double km = ShownDistance(reread.ToLongDouble(), DistanceUnit::Kilometres);
    EXPECT_EQ(RealText(km, 5, 2), c.shown);
    EXPECT_EQ(RealText(km, 1, 1), RealText(c.typed, 1, 1));
    // And through a CSV in kilometres.
    EXPECT_EQ(MilesOfKilometreText(KilometreText(reread)), reread);
  }
}

TEST(ShownDistance, EveryOneDecimalValueIsNearestAndShowsBackAsTyped) {
  for (long long tenths = 1; tenths <= 999999; ++tenths) {
    const std::string typed = TenthsText(tenths);
    const std::optional<Real48> stored = MilesOfKilometreText(typed);
    ASSERT_TRUE(stored) << typed;
    const long double km = ShownDistance(stored->ToLongDouble(), DistanceUnit::Kilometres);
    ASSERT_EQ(RealText(km, 1, 1), typed);
    // Nearest, unless the nearest would not show back as typed.
    const Wide distance = DistanceToKilometreTenths(*stored, tenths);
    for (int steps : {-1, 1}) {
      const Real48 other = Step(*stored, steps);
      if (DistanceToKilometreTenths(other, tenths) < distance) {
        ASSERT_NE(RealText(ShownDistance(other.ToLongDouble(), DistanceUnit::Kilometres), 1, 1),
                  typed);
      }
    }
    ASSERT_EQ(KilometreText(*stored), ShortestOf(tenths));
  }
}

TEST(ShownDistance, KilometreTextReadsBackToTheStoredMiles) {
  // Miles as the form stores them, whose kilometres have many digits.
  for (const char* milesText : {"0.1", "1", "10", "26.2", "99999", "0.0001", "123456789"}) {
    SCOPED_TRACE(milesText);
    const Real48 miles = *MilesFromText(milesText);
    const std::string km = KilometreText(miles);
    EXPECT_TRUE(IsDecimalText(km)) << km;
    EXPECT_EQ(MilesOfKilometreText(km), miles) << km;
  }
  EXPECT_EQ(KilometreText(*MilesFromText("10")), "16.09344");
  EXPECT_EQ(KilometreText(Real48{}), "0");
}

// Only a value of one decimal is held to its text: any other keeps the
// miles nearest to it, even at a half that would show rounded either way.
TEST(ShownDistance, ValuesOfMoreDecimalsKeepTheirNearestMiles) {
  for (const char* km : {"16.15", "0.05", "16.09344", "12345.678"}) {
    const long double value = std::strtold(km, nullptr);
    EXPECT_EQ(MilesOfKilometreText(km), Real48::FromDouble(value / 1.609344L)) << km;
  }
}

TEST(ShownDistance, KilometreTextsThatAreNoNumberAreRefused) {
  for (const char* text : {"", "-1", "1e3", "1,5", " 1", "1..2"})
    EXPECT_FALSE(MilesOfKilometreText(text)) << text;
}

}  // namespace
}  // namespace spokepad
