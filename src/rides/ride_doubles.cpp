#include "rides/ride_doubles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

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

// A ride's date folded into a few bits: a present ride whose date no
// incoming ride has is passed over without its key being made.
constexpr size_t kDateFilterSize = 4096;
size_t DateFilterIndex(const RideRecord& ride) {
  return (static_cast<size_t>(static_cast<uint16_t>(ride.month)) * 31 +
          static_cast<uint16_t>(ride.day)) %
         kDateFilterSize;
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

size_t DoublesAmongPresent::KeyHash::operator()(const RideKey& key) const {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

DoublesAmongPresent::DoublesAmongPresent(const std::vector<IncomingRide>& incoming,
                                         const ImportLists& lists)
    : incoming_(incoming),
      lists_(lists),
      doubles_(FindRepeatedReads(incoming)),
      groups_(incoming.size(), nullptr),
      dates_(kDateFilterSize, false) {
  // The incoming rides' keys, looked up for each present ride: one pass over
  // the diary, with memory for the import alone (one ride, most often),
  // however large the diary.
  for (size_t i = 0; i < incoming.size(); ++i) {
    if (doubles_[i]) continue;
    groups_[i] = &equal_.try_emplace(KeyOf(incoming[i].ride, lists)).first->second;
    dates_[DateFilterIndex(incoming[i].ride)] = true;
  }
}

void DoublesAmongPresent::Take(std::span<const RideRecord> present) {
  if (equal_.empty()) return;
  for (const RideRecord& ride : present) {
    if (!dates_[DateFilterIndex(ride)]) continue;
    const auto found = equal_.find(KeyOf(ride, lists_));
    if (found != equal_.end()) ++found->second.standing;
  }
}

std::vector<bool> DoublesAmongPresent::Finish() {
  // In import order, each present ride stands for one equal incoming ride.
  for (size_t i = 0; i < incoming_.size(); ++i) {
    if (groups_[i] == nullptr) continue;
    EqualRides& same = *groups_[i];
    if (!incoming_[i].identity) {
      if (same.rowSeen) {
        doubles_[i] = true;
        continue;
      }
      same.rowSeen = true;
    }
    if (same.standing > 0) {
      --same.standing;
      doubles_[i] = true;
    }
  }
  return std::move(doubles_);
}

std::vector<bool> FindDoubles(const RideTable& present, const std::vector<IncomingRide>& incoming,
                              const ImportLists& lists) {
  DoublesAmongPresent doubles(incoming, lists);
  doubles.Take(present.slots);
  return doubles.Finish();
}

}  // namespace spokepad
