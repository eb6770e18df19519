// The fixed-point text of any extended real, worked out from the decimal
// expansion printf gives: slow, and used only for the values the exact
// integer path of RealText does not cover (below 2^-60 or from 2^64 up).
#pragma once
#include <string>

namespace spokepad {

std::string PrintedRealText(long double value, int width, int decimals);

}  // namespace spokepad
