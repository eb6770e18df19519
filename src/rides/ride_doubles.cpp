#include "rides/ride_doubles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace spokepad {

namespace {

using RideKey = std::array<uint8_t, kRideRecordSize>;

// A ride with each name as the first position of that name, as bytes, so
// that equal rides compare equal with memcmp.
RideKey KeyOf(const RideRecord& ride, const ImportLists& lists) {
  RideRecord canonical = ride;
  canonical.bike = static_cast<int16_t>(lists.lists[0].CanonicalPosition(ride.bike));
  canonical.start = static_cast<int16_t>(lists.lists[1].CanonicalPosition(ride.start));
  canonical.destination = static_cast<int16_t>(lists.lists[2].CanonicalPosition(ride.destination));
  canonical.route = static_cast<int16_t>(lists.lists[3].CanonicalPosition(ride.route));
  return canonical.ToBytes();
}

bool SameDistance(double a, double b) {
  return std::fabs(a - b) <= kSameDistanceShare * std::max(std::fabs(a), std::fabs(b));
}

struct Entry {
  RideKey key;
  uint32_t order;  // the present rides first, then the incoming in order
};

// The present rides and the incoming ones not yet left out, sorted so that
// equal rides stand together in order: n log n with only the keys and their
// places in memory, however large the import.
std::vector<Entry> SortedEntries(const RideTable& present,
                                 const std::vector<IncomingRide>& incoming,
                                 const std::vector<bool>& leftOut, const ImportLists& lists) {
  std::vector<Entry> entries;
  entries.reserve(present.slots.size() + incoming.size());
  uint32_t order = 0;
  for (const RideRecord& ride : present.slots) entries.push_back({KeyOf(ride, lists), order++});
  for (size_t i = 0; i < incoming.size(); ++i, ++order) {
    if (!leftOut[i]) entries.push_back({KeyOf(incoming[i].ride, lists), order});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int c = std::memcmp(a.key.data(), b.key.data(), a.key.size());
    return c != 0 ? c < 0 : a.order < b.order;
  });
  return entries;
}

}  // namespace

std::vector<bool> FindRepeatedReads(const std::vector<IncomingRide>& incoming) {
  std::vector<uint32_t> timed;
  for (size_t i = 0; i < incoming.size(); ++i) {
    if (incoming[i].identity) timed.push_back(static_cast<uint32_t>(i));
  }
  std::sort(timed.begin(), timed.end(), [&](uint32_t a, uint32_t b) {
    const int64_t startA = incoming[a].identity->startUtc;
    const int64_t startB = incoming[b].identity->startUtc;
    return startA != startB ? startA < startB : a < b;
  });
  std::vector<bool> repeated(incoming.size(), false);
  std::vector<double> kept;  // the distances of the activities of one start taken so far
  for (size_t i = 0; i < timed.size(); ++i) {
    const ActivityIdentity& identity = *incoming[timed[i]].identity;
    if (i == 0 || incoming[timed[i - 1]].identity->startUtc != identity.startUtc) kept.clear();
    const bool seen = std::any_of(kept.begin(), kept.end(), [&](double meters) {
      return SameDistance(meters, identity.meters);
    });
    if (seen) {
      repeated[timed[i]] = true;
    } else {
      kept.push_back(identity.meters);
    }
  }
  return repeated;
}

std::vector<bool> FindDoubles(const RideTable& present, const std::vector<IncomingRide>& incoming,
                              const ImportLists& lists) {
  std::vector<bool> doubles = FindRepeatedReads(incoming);
  const std::vector<Entry> entries = SortedEntries(present, incoming, doubles, lists);
  const size_t presentCount = present.slots.size();
  for (size_t begin = 0; begin < entries.size();) {
    size_t end = begin + 1;
    while (end < entries.size() && entries[end].key == entries[begin].key) ++end;
    // The present rides of this run come first; each stands for one equal
    // incoming ride.
    size_t standing = 0;
    bool rowSeen = false;
    for (size_t i = begin; i < end; ++i) {
      if (entries[i].order < presentCount) {
        ++standing;
        continue;
      }
      const size_t index = entries[i].order - presentCount;
      if (!incoming[index].identity) {
        if (rowSeen) {
          doubles[index] = true;
          continue;
        }
        rowSeen = true;
      }
      if (standing > 0) {
        --standing;
        doubles[index] = true;
      }
    }
    begin = end;
  }
  return doubles;
}

}  // namespace spokepad
