#include "cli/seasons_output.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace spokepad {

namespace {

bool EndsInLowerCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  const std::string_view end = name.substr(name.size() - suffix.size());
  for (size_t i = 0; i < suffix.size(); ++i) {
    const char c = end[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<SeasonsTableFormat> SeasonsTableFormatOf(const std::filesystem::path& output) {
  constexpr std::array<std::pair<std::string_view, SeasonsTableFormat>, 3> kEndings = {{
      {".txt", SeasonsTableFormat::Text},
      {".csv", SeasonsTableFormat::Csv},
      {".pdf", SeasonsTableFormat::Pdf},
  }};
  const std::string name = output.filename().string();
  for (const auto& [ending, format] : kEndings) {
    if (EndsInLowerCase(name, ending)) return format;
  }
  return std::nullopt;
}

}  // namespace spokepad
