/*
 * Keeps the text made for each distinct distance, in a hash table with linear probing. keys_ and
 * places_ run in parallel, a key of 0 marks a free slot, and a place is an index into texts_.
 * TextOf adds texts until kMostHeld are held, then makes further ones afresh on each call. PlaceOf
 * only looks up, and has to mix and probe exactly as TextOf does.
 */
#include "rides/distance_text_cache.h"

#include <utility>

#include "rides/miles_text.h"
#include "rides/shown_distance.h"

namespace spokepad {

namespace {

uint64_t KeyOf(const Real48& distance) {
  uint64_t key = 0;
  for (uint8_t byte : distance.bytes) key = key << 8 | byte;
  return key;
}

}  // namespace

DistanceTextCache::DistanceTextCache(std::function<std::string(const Real48&)> textOf)
    : textOf_(std::move(textOf)), keys_(kSlots), places_(kSlots) {}

std::string_view DistanceTextCache::TextOf(const Real48& distance) {
  static_assert((kSlots & (kSlots - 1)) == 0, "the slots are a power of two");
  // kTaken keeps a distance whose bytes are all zero from looking like a free slot.
  const uint64_t key = KeyOf(distance) | kTaken;
  // The values of one diary differ in few of their bytes: the slot comes
  // from the key's bits well mixed.
  constexpr uint64_t kMix = 0x9e3779b97f4a7c15;
  // The probe ends at an equal key or a free slot, so kMostHeld has to stay below kSlots.
  for (size_t slot = static_cast<size_t>((key * kMix) >> 32);; ++slot) {
    slot &= kSlots - 1;
    if (keys_[slot] == key) return texts_[places_[slot]];
    if (keys_[slot] != 0) continue;
    if (texts_.size() >= kMostHeld) break;
    keys_[slot] = key;
    places_[slot] = static_cast<uint32_t>(texts_.size());
    texts_.push_back(textOf_(distance));
    return texts_.back();
  }
  // This view holds only until the next distance that finds no room.
  unheld_ = textOf_(distance);
  return unheld_;
}

uint32_t DistanceTextCache::PlaceOf(const Real48& distance) const {
  const uint64_t key = KeyOf(distance) | kTaken;
  constexpr uint64_t kMix = 0x9e3779b97f4a7c15;
  for (size_t slot = static_cast<size_t>((key * kMix) >> 32);; ++slot) {
    slot &= kSlots - 1;
    if (keys_[slot] == key) return places_[slot];
    if (keys_[slot] == 0) return kNotHeld;
  }
}

DistanceTextCache MilesTextCache() {
  return DistanceTextCache([](const Real48& miles) { return MilesText(miles); });
}

DistanceTextCache KilometreTextCache() {
  return DistanceTextCache([](const Real48& miles) { return KilometreText(miles); });
}

}  // namespace spokepad
