/*
 * Finds the table format for an output name by comparing its ending with a short fixed list.
 */
#include "cli/seasons_output.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "cli/output_name.h"

namespace spokepad {

std::optional<SeasonsTableFormat> SeasonsTableFormatOf(const std::filesystem::path& output) {
  constexpr std::array<std::pair<std::string_view, SeasonsTableFormat>, 3> kEndings = {{
      {".txt", SeasonsTableFormat::Text},
      {".csv", SeasonsTableFormat::Csv},
      {".pdf", SeasonsTableFormat::Pdf},
  }};
  // Only the last part of the path counts, so "tables.csv/all" has no known ending.
  const std::string name = output.filename().string();
  for (const auto& [ending, format] : kEndings) {
    if (EndsInAnyCase(name, ending)) return format;
  }
  return std::nullopt;
}

}  // namespace spokepad
