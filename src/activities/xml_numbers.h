// Numbers of GPX and TCX files: XML Schema decimals (digits, an optional
// sign and decimal point, no exponent worth trusting, nothing else).
#pragma once
#include <optional>
#include <string_view>

namespace spokepad {

std::optional<double> ParseXmlDecimal(std::string_view raw);

// A cycling name of GPX's <type> (cycling, biking, road_biking, Ride, ...).
bool NamesCycling(std::string_view sport);

}  // namespace spokepad
