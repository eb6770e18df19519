// What an output file's name ends in, as the commands tell what to write
// there: in any letter case, so that REPORT.PDF is a PDF as report.pdf is.
#pragma once
#include <string_view>

namespace spokepad {

// `lowerSuffix` in lower case.
inline bool EndsInAnyCase(std::string_view name, std::string_view lowerSuffix) {
  if (name.size() < lowerSuffix.size()) return false;
  const std::string_view end = name.substr(name.size() - lowerSuffix.size());
  for (size_t i = 0; i < lowerSuffix.size(); ++i) {
    const char c = end[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != lowerSuffix[i]) return false;
  }
  return true;
}

}  // namespace spokepad
