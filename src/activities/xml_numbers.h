// Numbers of GPX and TCX files: XML Schema decimals (digits, an optional
// sign and decimal point, no exponent worth trusting, nothing else).
#pragma once
#include <optional>
#include <string_view>

namespace spokepad {

std::optional<double> ParseXmlDecimal(std::string_view raw);

}  // namespace spokepad
