/*
 * Prepares the texts that the two Put methods copy into rows: small numbers with their comma, and
 * names converted, guarded and quoted, with what follows them.
 */
#include "cli/csv_field_texts.h"

#include <algorithm>
#include <charconv>

#include "lists/diary_names.h"
#include "platform/pc_text.h"
#include "rides/csv.h"

namespace spokepad {

NumberFieldTexts::NumberFieldTexts() : entries_{} {
  for (uint16_t value = 0; value < kTabledNumbers; ++value) {
    Entry& entry = entries_[value];
    // The longest, "255,", fills 4 of the 7 bytes; Put copies all 7 but advances by size.
    char* const end = std::to_chars(entry.text, entry.text + sizeof entry.text, value).ptr;
    *end = ',';
    entry.size = static_cast<uint8_t>(end + 1 - entry.text);
  }
}

char* NumberFieldTexts::PutWorkedOut(char* out, int16_t value) {
  // "-32768" is the longest: six bytes and the comma.
  char* const end = std::to_chars(out, out + 6, value).ptr;
  *end = ',';
  return end + 1;
}

NameFieldTexts::NameFieldTexts(const std::optional<std::vector<std::string>>& names,
                               std::string_view after) {
  const size_t count = names ? names->size() : 0;
  places_.reserve(count + 1);
  const auto add = [&](std::string_view field) {
    // Offsets are kept rather than pointers, since texts_ may move as it grows.
    places_.push_back(
        {static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(field.size() + after.size())});
    texts_.append(field);
    texts_.append(after);
    longest_ = std::max(longest_, field.size() + after.size());
  };
  add({});
  for (size_t i = 0; i < count; ++i) {
    const int position = static_cast<int>(i) + 1;
    // Guarding comes before quoting, so the apostrophe lands inside the quotes: =A,B becomes
    // "'=A,B".
    add(CsvField(FormulaGuarded(PcTextToUtf8(NameAtPosition(names, position)))));
  }
  // The fixed-width copy of the last text reads this far past it.
  texts_.append(kFieldCopyWidth, '\0');
}

}  // namespace spokepad
