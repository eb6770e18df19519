// Latin letters the PC character set lacks, each with the forms it may be
// kept as: a closer letter of the set where there is one (ő as ö, ǘ as ü),
// else its base letter or letters without the diacritic (Ł as L, ș as s,
// Œ as OE).
#pragma once
#include <string_view>

namespace spokepad {

struct LatinFold {
  char32_t letter;
  std::u32string_view closer;  // empty: none
  std::u32string_view plain;   // ASCII letters, always in the set
};

// The forms of `letter`, or nothing for a character that is no letter of
// the Latin-1 Supplement, Latin Extended-A and B or Latin Extended
// Additional, or that the PC set holds itself.
const LatinFold* LatinFoldOf(char32_t letter);

}  // namespace spokepad
