// Miles as decimal text and back: the shortest text that reads back to the
// same Real48, and the Real48 nearest to a decimal text.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "rides/real48.h"

namespace spokepad {

// The shortest plain decimal (no exponent) that MilesFromText turns back into
// exactly these bytes: 12.3 gives "12.3", 100 gives "100", 0 gives "0".
std::string MilesText(const Real48& miles);

// The same text found by trying 1 to 21 significant digits through printf and
// reading each back: slow, used for the values below 2^-13 and from 2^64 up
// that the exact path leaves out.
std::string MilesTextBySearch(const Real48& miles);

// The Real48 nearest to the decimal value of `text` (halfway values go away
// from zero, as the Real48 rounding does). The text is digits with at most
// one decimal point and at least one digit; nothing else (no sign, space,
// comma or exponent) is a number here. None as well for a value too large for
// any Real48.
std::optional<Real48> MilesFromText(std::string_view text);

// Digits with at most one decimal point and at least one digit.
bool IsDecimalText(std::string_view text);

}  // namespace spokepad
