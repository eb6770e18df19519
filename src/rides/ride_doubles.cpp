#include "rides/ride_doubles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace spokepad {

namespace {

// A ride with each name as the first position of that name, as bytes, so
// that equal rides compare equal with memcmp.
std::array<uint8_t, kRideRecordSize> KeyOf(const RideRecord& ride, const ImportLists& lists) {
  RideRecord canonical = ride;
  canonical.bike = static_cast<int16_t>(lists.lists[0].CanonicalPosition(ride.bike));
  canonical.start = static_cast<int16_t>(lists.lists[1].CanonicalPosition(ride.start));
  canonical.destination = static_cast<int16_t>(lists.lists[2].CanonicalPosition(ride.destination));
  canonical.route = static_cast<int16_t>(lists.lists[3].CanonicalPosition(ride.route));
  return canonical.ToBytes();
}

}  // namespace

std::vector<bool> FindDoubles(const RideTable& present, const std::vector<RideRecord>& incoming,
                              const ImportLists& lists) {
  // Sorting the keys finds equal rides in n log n with only the keys and
  // their places in memory, however large the import.
  struct Entry {
    std::array<uint8_t, kRideRecordSize> key;
    uint32_t order;  // the present rides first, then the incoming in order
  };
  std::vector<Entry> entries;
  entries.reserve(present.slots.size() + incoming.size());
  uint32_t order = 0;
  for (const RideRecord& ride : present.slots) entries.push_back({KeyOf(ride, lists), order++});
  for (const RideRecord& ride : incoming) entries.push_back({KeyOf(ride, lists), order++});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int c = std::memcmp(a.key.data(), b.key.data(), a.key.size());
    return c != 0 ? c < 0 : a.order < b.order;
  });
  std::vector<bool> doubles(incoming.size(), false);
  const size_t presentCount = present.slots.size();
  for (size_t i = 1; i < entries.size(); ++i) {
    // Equal rides sort in order, so the first of them stays and the present
    // rides, which come first, are never doubles themselves.
    if (entries[i].order >= presentCount && entries[i].key == entries[i - 1].key) {
      doubles[entries[i].order - presentCount] = true;
    }
  }
  return doubles;
}

}  // namespace spokepad
