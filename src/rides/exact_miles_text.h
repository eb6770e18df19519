// The shortest decimal of a Real48, worked out with integer operations on its
// 40-bit mantissa and exponent: for p = 1, 2, ... significant digits, the
// decimal of p digits nearest to the value (halves to the even digit, as
// printf rounds), taken as soon as it lies in the span of decimals that read
// back as this Real48. None outside 2^-13 to below 2^64, where the numbers
// would not fit in 128 bits.
#pragma once
#include <optional>
#include <string>

#include "rides/real48.h"

namespace spokepad {

std::optional<std::string> ExactMilesText(const Real48& miles);

}  // namespace spokepad
