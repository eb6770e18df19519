// The columns of a ride as CSV, named once: the export writes its header in
// this order and the import finds each column by these names.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace spokepad {

inline constexpr std::array<std::string_view, 9> kRideCsvColumns = {
    "month", "day", "bike", "miles", "hours", "minutes", "start", "destination", "route"};

// The distance's column: miles, or in its place the same distance in
// kilometres under this name (export --units km, and any file to import).
inline constexpr size_t kRideCsvMilesColumn = 3;
inline constexpr std::string_view kRideCsvKilometresColumn = "km";

}  // namespace spokepad
