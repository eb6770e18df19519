/*
 * Builds the names part of a printed line and remembers it by the ride's four indices. TextOf
 * packs the indices into one key and probes a slot table; a hit gives a view of the kept text, and
 * a miss has Made look the names up and build it. Once the store is full, new choices are built in
 * one reused string instead.
 */
#include "reports/printed_names_text.h"

#include "platform/printable_ascii.h"

namespace spokepad {

namespace {

// A name padded with spaces to 21 characters, so that a name of the full 20
// still has a space after it.
void AppendPaddedName(std::string& line, std::string_view name) {
  line.append(name);
  if (name.size() < 21) line.append(21 - name.size(), ' ');
}

uint64_t KeyOf(const RideRecord& ride) {
  // Through uint16_t first, so that a negative index fills its own 16 bits only: -1 gives 0xFFFF
  // and leaves the other three fields alone.
  const auto bits = [](int16_t value) { return uint64_t{static_cast<uint16_t>(value)}; };
  return bits(ride.start) | bits(ride.destination) << 16 | bits(ride.route) << 32 |
         bits(ride.bike) << 48;
}

}  // namespace

std::string PrintedNamesText(const PrintedNames& names) {
  std::string text;
  text.reserve(80);
  text.push_back(' ');
  AppendPaddedName(text, names.start);
  text.push_back(' ');
  AppendPaddedName(text, names.destination);
  text.push_back(' ');
  AppendPaddedName(text, names.route);
  text.push_back(' ');
  text.append(names.bike.substr(0, 15));
  return text;
}

PrintedNamesTexts::PrintedNamesTexts(const TextReportNames& names)
    : names_(names), keys_(kSlots), places_(kSlots) {}

NamesText PrintedNamesTexts::Made(const RideRecord& ride, std::string& text) const {
  text = PrintedNamesText({NameAt(names_.starts, ride.start),
                           NameAt(names_.destinations, ride.destination),
                           NameAt(names_.routes, ride.route), names_.bikes.PrintedName(ride.bike)});
  return {text, IsPrintableAscii(text)};
}

NamesText PrintedNamesTexts::TextOf(const RideRecord& ride) {
  static_assert((kSlots & (kSlots - 1)) == 0, "the slots are a power of two");
  const uint64_t key = KeyOf(ride);
  // The indices of one diary are small numbers: the slot comes from the
  // key's bits well mixed.
  constexpr uint64_t kMix = 0x9e3779b97f4a7c15;
  // Linear probing, wrapped by the mask. At most half of the slots are ever taken, so a free one
  // always ends the search.
  for (size_t slot = static_cast<size_t>((key * kMix) >> 40);; ++slot) {
    slot &= kSlots - 1;
    const uint32_t place = places_[slot];
    if (place != 0 && keys_[slot] == key) return {texts_[place - 1], printable_[place - 1]};
    if (place != 0) continue;
    // Full: leave before the slot is touched, so it stays free.
    if (texts_.size() >= kMostHeld) break;
    keys_[slot] = key;
    const NamesText made = Made(ride, texts_.emplace_back());
    printable_.push_back(made.printableAscii);
    // The size after the append is the index plus one: the first text gets 1, and 0 keeps meaning
    // free.
    places_[slot] = static_cast<uint32_t>(texts_.size());
    return made;
  }
  return Made(ride, unheld_);
}

}  // namespace spokepad
