/*
 * Requests pairs in ascending order and stops at the first refusal; Monochrome needs 0 pairs, so
 * initPair is never called.
 */
#include "terminal/colour_pair_setup.h"

namespace spokepad {

ColourDepth SetUpColourPairs(ColourDepth depth,
                             const std::function<bool(int pair, int fg, int bg)>& initPair) {
  for (int pair = 1; pair <= PairsNeeded(depth); ++pair) {
    auto [fg, bg] = ColoursOfPair(pair, depth);
    if (!initPair(pair, fg, bg)) return ColourDepth::Monochrome;
  }
  return depth;
}

}  // namespace spokepad
