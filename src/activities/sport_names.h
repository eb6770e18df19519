// The sports of GPX's <type> and TCX's Sport attribute, named by the words
// devices and services write: only the kinds of cycling are rides.
#pragma once
#include <string>
#include <string_view>

#include "activities/activity.h"

namespace spokepad {

// The sport a file's word names: Cycling for the words of cycling of any
// kind (road, mountain, gravel, cyclocross, track, indoor and virtual rides,
// e-bikes, hand cycles), Unnamed for nothing written, Other for any other
// word and for a number, whose meaning no service publishes.
ActivitySport SportOfWord(std::string_view word);

// The sport as a message names it: the file's word quoted, a number as "an
// unknown sport code N", so that no message shows a bare number as a sport.
std::string SportInWords(std::string_view word);

}  // namespace spokepad
