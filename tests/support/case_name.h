// The name of a parameterised test's case as gtest takes it (letters,
// digits and underscores), made from the case's own words or values, so that
// a test run lists "Keys/TerminalSequence.X/normal_up" and not the index or
// the parameter's bytes.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace spokepad::test {

// Every run of characters other than ASCII letters and digits becomes one
// underscore; none at either end. Words that leave nothing give "case" and
// the index, so that every case has a name.
inline std::string CaseName(std::string_view words, size_t index) {
  std::string name;
  bool gap = false;
  for (const char c : words) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!kept) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += c;
  }
  return name.empty() ? "case" + std::to_string(index) : name;
}

}  // namespace spokepad::test
