// The text of a stored distance, kept for the values seen most recently: a
// long diary holds few distinct distances (a tenth of a mile from 0.1 to
// some hundreds), and working out the shortest text that reads back to the
// same bytes takes far longer than looking it up, above all in kilometres.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rides/real48.h"

namespace spokepad {

class DistanceTextCache {
 public:
  // `textOf` makes the text of a value not held. The cache keeps the first
  // kMostHeld distinct values it is asked for; a value beyond them has its
  // text made each time, so that a file of random bytes costs no more memory
  // than a diary does.
  explicit DistanceTextCache(std::function<std::string(const Real48&)> textOf);

  // The text of `distance`, as `textOf` gives it; valid until the next call.
  std::string_view TextOf(const Real48& distance);

  // Where the text of `distance` is kept, or kNotHeld: a look-up that keeps
  // nothing, so that a long output can look up many values before it writes
  // any (their look-ups then overlap) and take each with HeldText.
  static constexpr uint32_t kNotHeld = UINT32_MAX;
  uint32_t PlaceOf(const Real48& distance) const;
  // The text kept at `place`, which PlaceOf gave; valid until the next call.
  std::string_view HeldText(uint32_t place) const { return texts_[place]; }

  static constexpr size_t kMostHeld = size_t{1} << 15;

 private:
  // Open addressing over twice as many slots as values kept, so that a
  // look-up ends within a few slots: each slot the six bytes with kTaken set,
  // or 0, and beside it the place of the value's text.
  static constexpr size_t kSlots = 2 * kMostHeld;
  static constexpr uint64_t kTaken = uint64_t{1} << 63;

  std::function<std::string(const Real48&)> textOf_;
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> places_;
  std::vector<std::string> texts_;
  std::string unheld_;  // the last text not kept
};

// The caches of the two texts export writes: miles and kilometres.
DistanceTextCache MilesTextCache();
DistanceTextCache KilometreTextCache();

}  // namespace spokepad
