// A CSV field as a header's name or a short word is compared: without the
// blanks around it, and in lower case (ASCII letters only, as the names of
// columns are).
#pragma once
#include <string>
#include <string_view>

namespace spokepad {

inline std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

inline std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

}  // namespace spokepad
