#include "activities/xml_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace spokepad {

namespace {

constexpr bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Every power of ten up to 1e22 is a double exactly.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Digits, an optional minus and one decimal point with digits on both
// sides, at most 15 digits in all: the numbers a track is written in. Their
// digits make an integer below 2^53 and their scale a power of ten that is
// exact, so one division rounds as the full conversion does, to the same
// bit. Anything else is none, for from_chars to read.
std::optional<double> ShortDecimal(std::string_view text) {
  constexpr size_t kMostDigits = 15;
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  const char* const first = at;
  const char* point = nullptr;
  // Past 19 digits the sum wraps, harmlessly: such a number is too long
  // for this path whatever the sum.
  uint64_t digits = 0;
  for (; at != end; ++at) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0';
    if (digit <= 9) {
      digits = digits * 10 + digit;
    } else if (*at == '.' && point == nullptr) {
      point = at;
    } else {
      return std::nullopt;
    }
  }
  // Digits on both sides of a point, as in every track.
  if (point == first || point == end - 1 || at == first) return std::nullopt;
  const size_t scale = point == nullptr ? 0 : static_cast<size_t>(end - point - 1);
  const size_t count = static_cast<size_t>(end - first) - (point == nullptr ? 0 : 1);
  if (count > kMostDigits) return std::nullopt;
  const double value = static_cast<double>(digits) / kPowersOfTen[scale];
  return negative ? -value : value;
}

}  // namespace

std::optional<double> ParseXmlDecimal(std::string_view raw) {
  std::string_view text = raw;
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // from_chars takes no leading plus, which XML Schema allows.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  if (const std::optional<double> quick = ShortDecimal(text)) return quick;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace spokepad
