// The summary's totals straight from the ride file's bytes. A diary of a
// million rides is summed here, so the pass is written for speed, to the
// same bits as the totals that grow ride by ride (RunningTotals::Add):
//
// Each total is kept by the units of its Real48 mantissa while it stays
// within its power of two (rides/totals_by_units.h): a ride adds its units
// with one integer addition, the riding time's from a table of every hour
// and minute for the total's exponent, the miles' from the record's bytes;
// a zero adds no units, the sum being the total itself. Whatever that case
// does not cover (the first ride, a total reaching the next power of two, a
// negative value, a time outside the table) goes through the general sum,
// SumRoundedToReal48.
//
// Integer units add up in any order, so the records are taken in blocks: each
// total's units over a block are summed with no test per ride, and where the
// sum keeps the total within its power of two (and no ride was outside the
// units' case) it is the same as the ride-by-ride additions. A block where it
// is not is added again ride by ride for that total's bike alone. Every
// floating-point addition so stays where it was, in the order of the rides.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/runtime_error.h"
#include "reports/summary_report.h"
#include "rides/month_names.h"
#include "rides/real48.h"
#include "rides/ride_figures.h"
#include "rides/ride_file.h"
#include "rides/ride_record.h"
#include "rides/totals_by_units.h"

namespace spokepad {

namespace {

using real48_detail::kDroppedBits;
using real48_detail::kReal48Bias;
using real48_layout::kHiddenBit;
using real48_units::kMantissaLimit;
using real48_units::kNotByUnits;
using real48_units::TimeUnitTables;
using real48_units::UnitTotal;

constexpr size_t kRecordBytes = kRideRecordSize;
// Rides summed at once: small, so that the blocks added again ride by ride
// (a total reaching its next power of two, a few dozen in a million rides)
// cost little, and large enough that the test of each bike's sums is rare.
constexpr size_t kBlockRides = 512;

// A bike's totals, or all bikes'.
struct UnitTotals {
  UnitTotal hours;
  UnitTotal miles;
  int rides = 0;
};

int TimeIndexOf(const char* record) {
  return real48_units::TimeIndexOf(Int16FieldAt(record, ride_layout::kHours),
                                   Int16FieldAt(record, ride_layout::kMinutes));
}

// A ride's miles as the blocks take them: the extended exponent and the
// 40-bit mantissa, or an exponent that puts every total out of the units'
// reach for miles not added by units (zero or negative). A Real48 other than
// zero is always normal.
struct BlockMiles {
  int exponent = 0;
  uint64_t mantissa = 0;
  // What miles out of every total's reach add: nothing for no miles at all,
  // so that a ride without them keeps its block summed at once.
  uint64_t unitsOutOfReach = kNotByUnits;
};
constexpr int kMilesNotByUnits = -(1 << 20);

inline BlockMiles BlockMilesOf(int exponentByte, bool negative, uint64_t mantissa) {
  BlockMiles taken;
  taken.exponent = exponentByte != 0 && !negative
                       ? exponentByte - kReal48Bias + ExtendedParts::kExponentBias
                       : kMilesNotByUnits;
  taken.mantissa = mantissa;
  taken.unitsOutOfReach = exponentByte == 0 ? 0 : kNotByUnits;
  return taken;
}

// The miles end the record; on a little-endian machine the eight bytes that
// end it are read at once, the Real48 in their top six: its exponent byte
// lowest, its sign bit highest, where the mantissa's leading 1 stands.
static_assert(ride_layout::kMiles.End() == static_cast<int>(kRecordBytes));
constexpr size_t kLastWordAt = kRecordBytes - sizeof(uint64_t);
constexpr int kMilesInWordAt = 8 * (ride_layout::kMiles.offset - static_cast<int>(kLastWordAt));

inline BlockMiles BlockMilesAt(const char* record) {
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t word = 0;
    std::memcpy(&word, record + kLastWordAt, sizeof word);
    const uint64_t real = word >> kMilesInWordAt;
    constexpr int kMantissaAt = 8 * real48_layout::kFirstFractionByte;
    return BlockMilesOf(static_cast<int>(real & 0xFF), (word >> 63) != 0,
                        (real >> kMantissaAt) | kHiddenBit);
  } else {
    const Real48 miles = MilesAt(record);
    return BlockMilesOf(miles.ExponentByte(), miles.IsNegative(), miles.Mantissa());
  }
}

// The units the miles add to a total of extended exponent `totalExponent`,
// as UnitsAdded takes them, or unitsOutOfReach. Up to a gap of kDroppedBits the
// significand's low zeros leave nothing below the steps, and the units are
// the mantissa rounded at the gap, half up; that is nearly every ride.
inline uint64_t MilesUnitsOf(const BlockMiles& miles, int totalExponent) {
  const int gap = totalExponent - miles.exponent;
  if (gap >= 1 && gap <= kDroppedBits) [[likely]]
    return ((miles.mantissa >> (gap - 1)) + 1) >> 1;
  if (gap > kDroppedBits && gap <= 63)
    return real48_detail::UnitsAdded(miles.mantissa << kDroppedBits, gap);
  return miles.unitsOutOfReach;
}

// The units of one block for one total.
struct BlockSums {
  uint64_t hours = 0;
  uint64_t miles = 0;
  int rides = 0;
};

// One record's riding time and miles added to a bike's totals, or all bikes'.
void AddRide(UnitTotals& totals, const char* record, TimeUnitTables& tables) {
  real48_units::AddRideByUnits(totals.hours, totals.miles,
                               Int16FieldAt(record, ride_layout::kHours),
                               Int16FieldAt(record, ride_layout::kMinutes),
                               real48_units::MilesAddend::Of(MilesAt(record)), tables);
  ++totals.rides;
}

}  // namespace

// The slots, the tables and a record split between two pieces.
struct SummaryTotalsFromRideFile::Pass {
  // One slot for each bike, one for all bikes, and one that takes the rides
  // of a position past the names (or before them), which count under all
  // bikes only, as the pass for a single bike never selects them.
  int bikeSlots = 0;
  size_t allSlot = 0;
  size_t noBikeSlot = 0;
  bool everyMonth = true;
  int chosenMonth = kWholeYear;
  std::vector<UnitTotals> slots;
  TimeUnitTables tables;
  std::array<char, kRecordBytes> split{};
  size_t splitBytes = 0;

  // Per block, each slot's sums, in kLanes lanes that take the rides in turn:
  // a bike's sums grow in memory, and rides after one another of the same
  // bike would otherwise each wait for the last one's addition. The slot for
  // rides counted under all bikes only gathers the rides of other months as
  // well, and is never read.
  static constexpr size_t kLanes = 4;
  std::vector<BlockSums> sums;

  bool Counted(const char* record) const {
    return everyMonth || Int16FieldAt(record, ride_layout::kMonth) == chosenMonth;
  }
  size_t SlotOf(const char* record) const {
    const int bike = Int16FieldAt(record, ride_layout::kBike);
    return bike >= 1 && bike <= bikeSlots ? static_cast<size_t>(bike - 1) : noBikeSlot;
  }

  // Whole records, from `begin` to `end`.
  void AddRecords(const char* begin, const char* end) {
    const size_t rides = static_cast<size_t>(end - begin) / kRecordBytes;
    for (size_t at = 0; at < rides; at += kBlockRides) {
      const size_t block = std::min(kBlockRides, rides - at);
      AddBlock(begin + at * kRecordBytes, begin + (at + block) * kRecordBytes);
    }
  }

  // What a block reads of a slot's totals, packed close together.
  struct SlotView {
    const uint64_t* timeUnits = nullptr;
    int milesExponent = 0;
  };
  std::vector<SlotView> views;

  // The units of every ride of the block summed for its bike's totals and
  // all bikes'; each total is then grown by its sums where they keep it
  // within its power of two, or by the block's rides one by one.
  void AddBlock(const char* begin, const char* end) {
    for (size_t slot = 0; slot < slots.size(); ++slot)
      views[slot] = {slots[slot].hours.timeUnits, slots[slot].miles.exponent};
    std::fill(sums.begin(), sums.end(), BlockSums{});
    if (everyMonth)
      SumBlock<true>(begin, end);
    else
      SumBlock<false>(begin, end);
    for (size_t slot = 0; slot <= allSlot; ++slot) {
      UnitTotals& totals = slots[slot];
      BlockSums block = sums[slot];
      for (size_t lane = 1; lane < kLanes; ++lane) {
        const BlockSums& more = sums[lane * slots.size() + slot];
        block.hours += more.hours;
        block.miles += more.miles;
        block.rides += more.rides;
      }
      if (block.rides == 0) continue;
      const uint64_t hours = totals.hours.mantissa + block.hours;
      const uint64_t miles = totals.miles.mantissa + block.miles;
      if (hours < kMantissaLimit && miles < kMantissaLimit) [[likely]] {
        totals.hours.mantissa = hours;
        totals.miles.mantissa = miles;
        totals.rides += block.rides;
      } else {
        AddRidesOneByOne(slot, begin, end);
      }
    }
  }

  // Each ride's units into the sums of its bike, in lanes taken in turn, and
  // of all bikes, in registers, as every ride reaches them.
  template <bool kEveryMonth>
  void SumBlock(const char* begin, const char* end) {
    const SlotView all = views[allSlot];
    const SlotView* bikeViews = views.data();
    const auto named = static_cast<unsigned>(bikeSlots);
    const size_t noBike = noBikeSlot;
    const int month = chosenMonth;
    uint64_t allHours = 0;
    uint64_t allMiles = 0;
    int allRides = 0;
    const auto take = [&](const char* record, BlockSums* lane) {
      // A month's rides are a twelfth or so of the file: the others are
      // passed over, at the cost of a branch mispredicted now and then.
      if constexpr (!kEveryMonth) {
        if (Int16FieldAt(record, ride_layout::kMonth) != month) return;
        ++allRides;
      }
      const unsigned bikeIndex =
          static_cast<unsigned>(Int16FieldAt(record, ride_layout::kBike)) - 1U;
      const size_t slot = bikeIndex < named ? bikeIndex : noBike;
      const int time = TimeIndexOf(record);
      const BlockMiles miles = BlockMilesAt(record);
      const SlotView bike = bikeViews[slot];
      BlockSums& sum = lane[slot];
      sum.hours += bike.timeUnits[time];
      sum.miles += MilesUnitsOf(miles, bike.milesExponent);
      ++sum.rides;
      allHours += all.timeUnits[time];
      allMiles += MilesUnitsOf(miles, all.milesExponent);
    };
    const size_t laneSize = slots.size();
    BlockSums* lanes = sums.data();
    static_assert(kLanes == 4, "the loop below takes one ride for each lane");
    const char* record = begin;
    for (; end - record >= static_cast<std::ptrdiff_t>(kLanes * kRecordBytes);
         record += kLanes * kRecordBytes) {
      take(record, lanes);
      take(record + kRecordBytes, lanes + laneSize);
      take(record + 2 * kRecordBytes, lanes + 2 * laneSize);
      take(record + 3 * kRecordBytes, lanes + 3 * laneSize);
    }
    for (; record != end; record += kRecordBytes) take(record, lanes);
    if constexpr (kEveryMonth) allRides = static_cast<int>((end - begin) / kRecordBytes);
    // Lane 0 of all bikes' slot is never written above: bikes' rides go to
    // named slots or to the slot of no bike.
    sums[allSlot] = {allHours, allMiles, allRides};
  }

  // The rides of the block that go to `slot`, each added as the totals grow
  // ride by ride.
  void AddRidesOneByOne(size_t slot, const char* begin, const char* end) {
    UnitTotals& totals = slots[slot];
    for (const char* record = begin; record != end; record += kRecordBytes) {
      if (!Counted(record) || (slot != allSlot && SlotOf(record) != slot)) continue;
      AddRide(totals, record, tables);
    }
  }
};

SummaryTotalsFromRideFile::SummaryTotalsFromRideFile(int allBikesIndex, int chosenMonth)
    : pass_(std::make_unique<Pass>()) {
  Pass& pass = *pass_;
  pass.bikeSlots = std::max(allBikesIndex, 1) - 1;
  pass.allSlot = static_cast<size_t>(pass.bikeSlots);
  pass.noBikeSlot = pass.allSlot + 1;
  pass.slots.resize(pass.noBikeSlot + 1);
  pass.sums.resize(Pass::kLanes * pass.slots.size());
  pass.views.resize(pass.slots.size());
  for (UnitTotals& slot : pass.slots) {
    slot.hours.timeUnits = pass.tables.NotByUnits();
    slot.miles.timeUnits = pass.tables.NotByUnits();
  }
  pass.everyMonth = chosenMonth == kWholeYear;
  pass.chosenMonth = chosenMonth;
}

SummaryTotalsFromRideFile::~SummaryTotalsFromRideFile() = default;

void SummaryTotalsFromRideFile::Take(std::string_view bytes) {
  Pass& pass = *pass_;
  // An empty piece may have no address at all: memcpy is then not called.
  if (bytes.empty()) return;
  if (pass.splitBytes > 0) {
    const size_t more = std::min(bytes.size(), kRecordBytes - pass.splitBytes);
    std::memcpy(pass.split.data() + pass.splitBytes, bytes.data(), more);
    pass.splitBytes += more;
    bytes.remove_prefix(more);
    if (pass.splitBytes < kRecordBytes) return;
    pass.AddRecords(pass.split.data(), pass.split.data() + kRecordBytes);
    pass.splitBytes = 0;
  }
  const size_t whole = bytes.size() - bytes.size() % kRecordBytes;
  pass.AddRecords(bytes.data(), bytes.data() + whole);
  pass.splitBytes = bytes.size() - whole;
  if (pass.splitBytes > 0) std::memcpy(pass.split.data(), bytes.data() + whole, pass.splitBytes);
}

std::vector<RunningTotals> SummaryTotalsFromRideFile::Totals() const {
  const Pass& pass = *pass_;
  if (pass.splitBytes != 0) RaiseRuntimeError(rte::kDiskRead, "LoadRideTable");
  std::vector<RunningTotals> totals;
  totals.reserve(pass.allSlot + 1);
  for (size_t i = 0; i <= pass.allSlot; ++i) {
    const UnitTotals& slot = pass.slots[i];
    totals.push_back(RunningTotals::Of(slot.rides, slot.hours.Value(), slot.miles.Value()));
  }
  return totals;
}

std::vector<RunningTotals> SummaryTotalsOfEveryBike(std::string_view rideFile, int allBikesIndex,
                                                    int chosenMonth) {
  SummaryTotalsFromRideFile summing(allBikesIndex, chosenMonth);
  summing.Take(rideFile);
  return summing.Totals();
}

}  // namespace spokepad
