// Number texts as the reports print them: right-aligned in a width, padded
// with spaces, never cut; fixed-point values rounded with halves away from
// zero on the value's exact decimal expansion (printf rounds ties to even).
#pragma once
#include <string>

namespace spokepad {

// An integer right-aligned in `width`.
std::string IntegerText(long long value, int width);
// A fixed-point text with `decimals` decimals, right-aligned in `width`.
std::string RealText(long double value, int width, int decimals);

}  // namespace spokepad
