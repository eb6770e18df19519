#include "platform/printable_ascii.h"

#include <cstdint>
#include <cstring>

namespace spokepad {

namespace {

constexpr uint64_t kEachByte = 0x0101010101010101;
constexpr uint64_t kTopBits = 0x8080808080808080;

// Eight bytes at a time: a byte below a space borrows when a space is taken
// from it, a byte above a tilde (or with its top bit set) carries into its
// top bit when 127 - '~' is added. Either leaves a top bit set.
bool WordIsPrintable(uint64_t word) {
  const uint64_t below = (word - kEachByte * ' ') & ~word & kTopBits;
  const uint64_t above = ((word + kEachByte * (127 - '~')) | word) & kTopBits;
  return (below | above) == 0;
}

bool ByteIsPrintable(char c) {
  return static_cast<unsigned char>(static_cast<unsigned char>(c) - ' ') <= '~' - ' ';
}

}  // namespace

bool IsPrintableAscii(std::string_view text) {
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (!WordIsPrintable(word)) return false;
  }
  for (; i < text.size(); ++i)
    if (!ByteIsPrintable(text[i])) return false;
  return true;
}

}  // namespace spokepad
