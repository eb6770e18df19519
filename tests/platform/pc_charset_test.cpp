#include "platform/pc_charset.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cwchar>
#include <set>

namespace spokepad {
namespace {

struct Glyph {
  int pc;
  char32_t shown;
};

class PcGlyph : public ::testing::TestWithParam<Glyph> {};

TEST_P(PcGlyph, ShowsAsItsUnicodeCharacter) {
  EXPECT_EQ(UnicodeOfPcChar(static_cast<uint8_t>(GetParam().pc)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PcGlyph,
    ::testing::Values(
        Glyph{0, U' '}, Glyph{1, U'☺'}, Glyph{2, U'☻'}, Glyph{3, U'♥'}, Glyph{7, U'•'},
        Glyph{8, U'◘'}, Glyph{10, U'◙'}, Glyph{13, U'♪'}, Glyph{16, U'►'}, Glyph{17, U'◄'},
        Glyph{24, U'↑'}, Glyph{25, U'↓'}, Glyph{26, U'→'}, Glyph{27, U'←'}, Glyph{31, U'▼'},
        Glyph{32, U' '}, Glyph{65, U'A'}, Glyph{126, U'~'}, Glyph{127, U'⌂'}, Glyph{128, U'Ç'},
        Glyph{130, U'é'}, Glyph{154, U'Ü'}, Glyph{158, U'₧'}, Glyph{165, U'Ñ'}, Glyph{176, U'░'},
        Glyph{177, U'▒'}, Glyph{178, U'▓'}, Glyph{179, U'│'}, Glyph{186, U'║'}, Glyph{191, U'┐'},
        Glyph{192, U'└'}, Glyph{196, U'─'}, Glyph{197, U'┼'}, Glyph{201, U'╔'}, Glyph{205, U'═'},
        Glyph{217, U'┘'}, Glyph{218, U'┌'}, Glyph{219, U'█'}, Glyph{220, U'▄'}, Glyph{223, U'▀'},
        Glyph{224, U'α'}, Glyph{225, U'ß'}, Glyph{227, U'π'}, Glyph{230, U'µ'}, Glyph{241, U'±'},
        Glyph{248, U'°'}, Glyph{253, U'²'}, Glyph{254, U'■'}, Glyph{255, U'\u00A0'}),
    [](const ::testing::TestParamInfo<Glyph>& info) {
      return "Pc" + std::to_string(info.param.pc);
    });

// Code 0 is left out because it shows as a space, just as 32 does, and would count as a repeat.
// Code 255 passes because its no-break space is a different character from the plain one.
TEST(PcCharset, NoCodeShowsAsAControlCharacterAndNoTwoCodesLookAlike) {
  std::set<char32_t> seen;
  for (int pc = 1; pc < 256; ++pc) {
    char32_t shown = UnicodeOfPcChar(static_cast<uint8_t>(pc));
    EXPECT_FALSE(shown < 0x20 || (shown >= 0x7F && shown < 0xA0)) << pc;
    EXPECT_TRUE(seen.insert(shown).second) << "code " << pc << " repeats a glyph";
  }
}

TEST(PcCharset, EveryGlyphTakesOneTerminalCell) {
  // wcwidth answers according to the current locale, so a UTF-8 one is set for this thread during
  // the loop. The earlier locale must be put back before this one is freed, since a locale in use
  // may not be freed.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  ASSERT_NE(utf8, nullptr);
  locale_t before = uselocale(utf8);
  for (int pc = 0; pc < 256; ++pc) {
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(UnicodeOfPcChar(static_cast<uint8_t>(pc)))), 1) << pc;
  }
  uselocale(before);
  freelocale(utf8);
}

TEST(PcCharset, TypedCharactersComeBackAsTheirCode) {
  for (int pc = 32; pc < 256; ++pc) {
    // Code 127 shows as a house, which is refused as typed input, so it cannot make the round
    // trip.
    if (pc == 127) continue;
    EXPECT_EQ(PcCharOfUnicode(UnicodeOfPcChar(static_cast<uint8_t>(pc))), pc) << pc;
  }
  // The Greek letters beta and mu are accepted for the sharp s and the micro sign, which have the
  // codes 225 and 230.
  EXPECT_EQ(PcCharOfUnicode(U'β'), 225);
  EXPECT_EQ(PcCharOfUnicode(U'μ'), 230);
}

// The smiley, the triangle and the house do have codes, 1, 16 and 127, but they are refused along
// with the characters that have none: codes below 32 and 127 cannot be typed.
TEST(PcCharset, CharactersThePcLacksAndControlsAreRefused) {
  for (char32_t ch : {U'€', U'ā', U'ł', U'日', U'☺', U'►', U'⌂', U'\x01', U'\x1b', U'\x7f',
                      U'\u009b', U'\U0001F600'}) {
    EXPECT_EQ(PcCharOfUnicode(ch), std::nullopt) << static_cast<uint32_t>(ch);
  }
}

TEST(PcCharset, AsciiLookalikesArePrintable) {
  for (int pc = 0; pc < 256; ++pc) {
    char shown = AsciiLookalikeOfPcChar(static_cast<uint8_t>(pc));
    EXPECT_TRUE(shown >= 32 && shown < 127) << pc;
  }
  EXPECT_EQ(AsciiLookalikeOfPcChar('A'), 'A');
  EXPECT_EQ(AsciiLookalikeOfPcChar(130), 'e');
  EXPECT_EQ(AsciiLookalikeOfPcChar(196), '-');
  EXPECT_EQ(AsciiLookalikeOfPcChar(179), '|');
  EXPECT_EQ(AsciiLookalikeOfPcChar(218), '+');
  EXPECT_EQ(AsciiLookalikeOfPcChar(177), '#');
  EXPECT_EQ(AsciiLookalikeOfPcChar(16), '>');
}

}  // namespace
}  // namespace spokepad
