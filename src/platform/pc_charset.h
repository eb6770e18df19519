// The PC character set (code page 437) and Unicode. Every one of the 256 codes
// has a visible glyph, so no byte read from a data file can reach the terminal
// as a control sequence; typed characters map back to PC codes where the PC
// set has them.
#pragma once
#include <cstdint>
#include <optional>

namespace spokepad {

// The Unicode character shown for PC code `pc`. Codes 1-31 and 127 are the
// PC's symbols (1 a smiling face, 16 the right-pointing marker, 27 a left
// arrow ...); code 0 shows as a space.
char32_t UnicodeOfPcChar(uint8_t pc);

// The PC code of a printable Unicode character, or nothing when the PC set
// lacks it. Control characters (below 32, and 127) are no typed characters
// and give nothing; the symbols the PC shows for codes 1-31 and 127 are not
// typed either, as those codes are keys of their own.
std::optional<uint8_t> PcCharOfUnicode(char32_t ch);

// A printable ASCII stand-in for PC code `pc`, for terminals whose character
// set is not UTF-8 (lines become - | +, shades and blocks #, accented letters
// their plain letter).
char AsciiLookalikeOfPcChar(uint8_t pc);

}  // namespace spokepad
