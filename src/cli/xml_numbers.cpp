/*
 * Turns text from activity files into finite numbers, and tells cycling sports by their names.
 */
#include "cli/xml_numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace spokepad {

std::optional<double> ParseXmlDecimal(std::string_view raw) {
  const size_t first = raw.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  const size_t last = raw.find_last_not_of(" \t\r\n");
  const std::string text(raw.substr(first, last - first + 1));
  // strtod alone would also accept "inf", "nan" and hexadecimal such as "0x1A".
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be used up, so "1.2.3" is refused; "1e999" overflows to infinity and is
  // refused too.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool NamesCycling(std::string_view sport) {
  std::string lowered(sport);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // Word stems match several forms: "Biking" and "bike" both contain "bik".
  return lowered.find("cycl") != std::string::npos || lowered.find("bik") != std::string::npos ||
         lowered.find("ride") != std::string::npos;
}

}  // namespace spokepad
