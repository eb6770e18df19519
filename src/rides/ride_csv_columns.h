// The columns of a ride as CSV, named once: the export writes its header in
// this order and the import finds each column by these names.
#pragma once
#include <array>
#include <string_view>

namespace spokepad {

inline constexpr std::array<std::string_view, 9> kRideCsvColumns = {
    "month", "day", "bike", "miles", "hours", "minutes", "start", "destination", "route"};

}  // namespace spokepad
