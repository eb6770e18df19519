// What report seasons writes, told by the ending of --output's name in any
// letter case: text for .txt (and standard output), CSV for .csv, PDF for
// .pdf.
#pragma once
#include <filesystem>
#include <optional>

namespace spokepad {

enum class SeasonsTableFormat { Text, Csv, Pdf };

// None for a name with any other ending.
std::optional<SeasonsTableFormat> SeasonsTableFormatOf(const std::filesystem::path& output);

}  // namespace spokepad
