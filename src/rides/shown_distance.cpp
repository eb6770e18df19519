#include "rides/shown_distance.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/number_text.h"
#include "rides/miles_text.h"

namespace spokepad {

namespace {

// The Real48 `steps` units of the last place away from `value` (a positive
// value within its power of two, or the neighbour across it).
std::optional<Real48> Neighbour(const Real48& value, int steps) {
  const int exponent = value.ExponentByte() - real48_layout::kExponentBias;
  const long double unit = std::ldexp(1.0L, exponent - real48_layout::kFractionBits);
  return Real48::TryFromDouble(value.ToLongDouble() + static_cast<long double>(steps) * unit);
}

}  // namespace

long double ShownDistance(long double miles, DistanceUnit unit) {
  return unit == DistanceUnit::Kilometres ? miles * kKilometresPerMile : miles;
}

std::optional<Real48> MilesOfKilometres(long double kilometres) {
  const std::optional<Real48> nearest = Real48::TryFromDouble(kilometres / kKilometresPerMile);
  if (!nearest || nearest->IsZero() || kilometres <= 0) return nearest;
  // The reports show kilometres to one decimal: a value typed so must come
  // back as typed, even where the nearest miles land a hair across a half.
  const std::string wanted = RealText(kilometres, 1, 1);
  // A value of more decimals is only ever shown rounded: it keeps its nearest.
  if (RealText(kilometres, 1, 6) != wanted + "00000") return nearest;
  constexpr std::array<int, 5> kSteps = {0, 1, -1, 2, -2};
  for (int steps : kSteps) {
    std::optional<Real48> candidate = Neighbour(*nearest, steps);
    if (candidate && RealText(ShownDistance(candidate->ToLongDouble(), DistanceUnit::Kilometres), 1,
                              1) == wanted)
      return candidate;
  }
  return nearest;
}

std::optional<Real48> MilesOfKilometreText(std::string_view text) {
  if (!IsDecimalText(text)) return std::nullopt;
  const std::string copy(text);
  return MilesOfKilometres(std::strtold(copy.c_str(), nullptr));
}

std::string KilometreText(const Real48& miles) {
  if (miles.IsZero()) return "0";
  // A file written elsewhere may hold a negative distance: its text is the
  // other's with a sign, as the miles' is.
  if (miles.IsNegative()) {
    Real48 positive = miles;
    positive.bytes[real48_layout::kSignByte] &= static_cast<uint8_t>(~real48_layout::kSignBit);
    return "-" + KilometreText(positive);
  }
  const long double kilometres = ShownDistance(miles.ToLongDouble(), DistanceUnit::Kilometres);
  // A Real48 reaches down to about 3e-39: 60 decimals and the 13
  // significant digits of its 40 bits cover every value.
  std::string plain;
  for (int decimals = 0; decimals <= 75; ++decimals) {
    std::array<char, 160> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*Lf", decimals, kilometres);
    plain = buffer.data();
    if (plain.find('.') != std::string::npos) {
      while (plain.back() == '0') plain.pop_back();
      if (plain.back() == '.') plain.pop_back();
    }
    std::optional<Real48> back = MilesOfKilometreText(plain);
    if (back && back->bytes == miles.bytes) break;
  }
  return plain;
}

}  // namespace spokepad
