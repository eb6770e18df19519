// Number texts as the reports print them: right-aligned in a width, padded
// with spaces, never cut; fixed-point values taken to 18 significant digits
// (what an extended real holds), then rounded with halves away from zero
// (printf rounds ties to even on the binary value).
#pragma once
#include <string>

#include "platform/extended_real.h"

namespace spokepad {

// An integer right-aligned in `width`.
std::string IntegerText(long long value, int width);
// A fixed-point text with `decimals` decimals, right-aligned in `width`.
std::string RealText(long double value, int width, int decimals);
// The same texts appended to `out`, for lines made of many numbers.
void AppendIntegerText(std::string& out, long long value, int width);
void AppendRealText(std::string& out, long double value, int width, int decimals);
// The same text for the value these parts hold, taken as they stand: the
// running totals are kept as parts, and going by way of a long double and
// back costs a report of a long diary more than the digits do.
void AppendRealText(std::string& out, const ExtendedParts& value, int width, int decimals);

// The same text written at `at`, which must have kQuickRealTextRoom
// characters of room (some past the text's end may be overwritten), for a
// line made in a buffer of its own; gives the text's end. Null, nothing
// written, wherever AppendRealText takes more than its quick path (near a
// tie, for more decimals or a width beyond the room, far from 1).
inline constexpr int kQuickRealTextRoom = 40;
char* WriteRealTextQuickly(char* at, const ExtendedParts& value, int width, int decimals);

// The text of IntegerText written at `at`, which must have
// kQuickRealTextRoom characters of room; gives its end. Null, nothing
// written, for a width beyond kWidestWrittenInteger.
inline constexpr int kWidestWrittenInteger = 16;
char* WriteIntegerText(char* at, long long value, int width);

// The exact path under AppendRealText, every digit worked out in turn: the
// reference its quicker path is held to, and where it falls back near a tie.
// False (nothing appended) for more than 20 decimals, for a value that is no
// number or is subnormal, and outside 2^-60 to below 2^64.
bool AppendRealTextDigitByDigit(std::string& out, long double value, int width, int decimals);

}  // namespace spokepad
