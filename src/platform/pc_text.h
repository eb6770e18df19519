// Names between the PC character set of the data files and the UTF-8 of the
// files and terminals of today.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace spokepad {

// Each PC byte as the character the PC shows for it (code 0 as a space, the
// symbols for 1-31 and 127), so no byte becomes a control character.
std::string PcTextToUtf8(std::string_view pcText);

// Why a UTF-8 text cannot become a name.
enum class PcTextProblem { NotUtf8, NotInPcSet };

struct PcTextResult {
  std::string pcText;                    // when there is no problem
  std::optional<PcTextProblem> problem;  // else what went wrong
  char32_t character = 0;                // the character the PC set lacks
};

// The PC bytes of a UTF-8 text. Every character PcTextToUtf8 writes comes back
// as its code, the PC's symbols for codes 1-31 included, except those a name
// file cannot hold: the line ends (codes 10 and 13) and code 26, which ends a
// text file. Control characters are no characters of a name.
PcTextResult Utf8ToPcText(std::string_view utf8);

// A UTF-8 name in its closest form in PC characters, for names from files
// of today: a letter the PC set lacks becomes a closer letter the set has
// or its base letter (Ł as L, ő as ö, ø as o), and a character with no PC
// form at all (an emoji, a letter of another script) is left out, with the
// spaces that stood around it taken to one. A control character is no
// character of a name and stays a problem, as in Utf8ToPcText.
struct FoldedPcText {
  std::string pcText;                    // when there is no problem; may be empty
  std::optional<PcTextProblem> problem;  // else what went wrong
  char32_t character = 0;                // the control character
  // The characters the PC set lacks, each once in the order they came,
  // whether kept in another form or left out; empty for a name taken as it is.
  std::u32string lacking;
};
FoldedPcText FoldToPcText(std::string_view utf8);

// The PC bytes a name keeps for one letter the PC set lacks, the same form
// FoldToPcText gives it: the closer letter the set has, else the base letter
// or letters (Ł as "L", ő as "ö", Œ as "OE"). Nothing for a character the set
// holds and for one with no such form (an emoji, a letter of another
// script). A name field takes a typed letter through it, so the field shows
// what an import of the same name would store.
std::optional<std::string> PcFormOfLackingLetter(char32_t ch);

}  // namespace spokepad
