// The pieces of an export's row, each made once and copied into the row as
// it is: a million rides repeat the same few dozen names and the same small
// numbers over and over, so the row is mostly copies of a fixed width.
#pragma once
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spokepad {

// Every copy below reads and writes this many bytes at most past the end of
// its text: a row buffer keeps that much room beyond what it holds.
inline constexpr size_t kFieldCopyWidth = 32;

// A 16-bit number of the ride file with the comma after it. The numbers a
// diary holds (months, days, hours, minutes) are all below kTabledNumbers
// and are copied from one small table; any other value is worked out.
class NumberFieldTexts {
 public:
  NumberFieldTexts();
  // Writes the text at `out` (at most 8 bytes) and gives where it ends.
  char* Put(char* out, int16_t value) const {
    const auto index = static_cast<uint16_t>(value);
    if (index < kTabledNumbers) {
      const Entry& entry = entries_[index];
      std::memcpy(out, entry.text, sizeof entry.text);
      return out + entry.size;
    }
    return PutWorkedOut(out, value);
  }

 private:
  static constexpr uint16_t kTabledNumbers = 256;
  struct Entry {
    char text[7];
    uint8_t size;
  };
  static char* PutWorkedOut(char* out, int16_t value);
  Entry entries_[kTabledNumbers];
};

// The CSV field of every name of one list, made once for the run, with the
// text that follows it in a row (the comma, or the line end after the last
// field). A number with no name in the list is an empty field.
class NameFieldTexts {
 public:
  NameFieldTexts(const std::optional<std::vector<std::string>>& names, std::string_view after);

  // Writes the field and what follows it at `out` and gives where it ends.
  char* Put(char* out, int position) const {
    const auto index = static_cast<size_t>(static_cast<unsigned>(position));
    const Place& place = places_[index < places_.size() ? index : 0];
    const char* text = texts_.data() + place.offset;
    if (place.size <= kFieldCopyWidth) {
      std::memcpy(out, text, kFieldCopyWidth);
    } else {
      std::memcpy(out, text, place.size);
    }
    return out + place.size;
  }
  // The most bytes Put writes past `out`.
  size_t longest() const { return longest_; }

 private:
  struct Place {
    uint32_t offset;
    uint32_t size;
  };
  // Slot 0 is the empty field; slot n the n-th name.
  std::vector<Place> places_;
  std::string texts_;  // every text, with kFieldCopyWidth bytes after the last
  size_t longest_ = kFieldCopyWidth;
};

}  // namespace spokepad
