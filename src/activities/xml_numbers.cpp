#include "activities/xml_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace spokepad {

std::optional<double> ParseXmlDecimal(std::string_view raw) {
  const size_t first = raw.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  const size_t last = raw.find_last_not_of(" \t\r\n");
  std::string_view text = raw.substr(first, last - first + 1);
  // from_chars takes no leading plus, which XML Schema allows.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace spokepad
