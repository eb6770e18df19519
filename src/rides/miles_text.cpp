#include "rides/miles_text.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rides/exact_miles_text.h"

namespace spokepad {

namespace {

// Sets a rounding direction for the current thread until it goes out of
// scope.
class RoundingDirection {
 public:
  explicit RoundingDirection(int direction) : saved_(std::fegetround()) {
    std::fesetround(direction);
  }
  ~RoundingDirection() { std::fesetround(saved_); }
  RoundingDirection(const RoundingDirection&) = delete;
  RoundingDirection& operator=(const RoundingDirection&) = delete;

 private:
  int saved_;
};

}  // namespace

bool IsDecimalText(std::string_view text) {
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

namespace {

// "d.ddde+XX" (printf's %e) as a plain decimal without trailing zeros.
std::string PlainFromScientific(const std::string& scientific) {
  size_t e = scientific.find('e');
  std::string digits;
  for (size_t i = 0; i < e; ++i) {
    if (scientific[i] != '.') digits.push_back(scientific[i]);
  }
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const int point = exponent + 1;  // digits before the decimal point
  std::string plain;
  if (point <= 0) {
    plain = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    plain = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    plain = digits.substr(0, static_cast<size_t>(point)) + "." +
            digits.substr(static_cast<size_t>(point));
  }
  if (plain.find('.') != std::string::npos) {
    while (plain.back() == '0') plain.pop_back();
    if (plain.back() == '.') plain.pop_back();
  }
  return plain;
}

}  // namespace

std::optional<Real48> MilesFromText(std::string_view text) {
  if (!IsDecimalText(text)) return std::nullopt;
  const std::string copy(text);
  // Every value halfway between two neighbouring Real48s has 41 significant
  // bits, so an extended real holds it exactly. Reading the text rounded
  // downwards keeps it on the same side of each such halfway value as the
  // exact decimal, and the Real48 rounding of that reading is then the
  // nearest Real48 of the text itself (no double rounding).
  long double below = 0;
  {
    RoundingDirection down(FE_DOWNWARD);
    below = std::strtold(copy.c_str(), nullptr);
  }
  // Halfway past the largest Real48 the rounding would overflow the format.
  if (below >= std::ldexp(2.0L - std::ldexp(1.0L, -40), 126)) return std::nullopt;
  return Real48::FromDouble(below);
}

std::string MilesTextBySearch(const Real48& miles) {
  const long double value = miles.ToLongDouble();
  if (value == 0) return "0";
  const bool negative = value < 0;
  const long double magnitude = negative ? -value : value;
  // 40 significant bits need at most 13 significant decimal digits; the
  // nearest text of p digits reads back correctly if any text of p digits does.
  std::string plain;
  RoundingDirection nearest(FE_TONEAREST);
  for (int precision = 1; precision <= 21; ++precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", precision - 1, magnitude);
    plain = PlainFromScientific(buffer);
    std::optional<Real48> back = MilesFromText(plain);
    if (back && back->bytes == Real48::FromDouble(magnitude).bytes) break;
  }
  return negative ? "-" + plain : plain;
}

std::string MilesText(const Real48& miles) {
  if (std::optional<std::string> text = ExactMilesText(miles)) return *text;
  return MilesTextBySearch(miles);
}

}  // namespace spokepad
