/*
 * Puts the count of untold problems into words.
 */
#include "activities/file_problems.h"

namespace spokepad {

std::string GroupedCount(uint64_t count) {
  std::string digits = std::to_string(count);
  // Works from the right, so an inserted comma shifts no later position: 1234567 is cut at 4, then
  // 1.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string UntoldProblemsText(uint64_t untold) {
  return "\u2026 and " + GroupedCount(untold) + (untold == 1 ? " more problem" : " more problems") +
         " in this file";
}

}  // namespace spokepad
