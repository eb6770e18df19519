#include "platform/pc_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/latin_folding.h"
#include "platform/pc_charset.h"
#include "platform/utf8.h"

namespace spokepad {
namespace {

TEST(PcTextTest, EveryCodeANameMayHoldComesBack) {
  for (int code = 1; code < 256; ++code) {
    if (code == '\n' || code == '\r' || code == 26) continue;
    const std::string pc(1, static_cast<char>(code));
    PcTextResult back = Utf8ToPcText(PcTextToUtf8(pc));
    ASSERT_FALSE(back.problem) << code;
    EXPECT_EQ(back.pcText, pc) << code;
  }
}

TEST(PcTextTest, NoCodeBecomesAControlCharacter) {
  for (int code = 0; code < 256; ++code) {
    const std::string utf8 = PcTextToUtf8(std::string(1, static_cast<char>(code)));
    ASSERT_TRUE(IsUtf8(utf8));
    const auto first = static_cast<unsigned char>(utf8[0]);
    EXPECT_TRUE(first >= 0x20 && first != 0x7F) << code;
  }
  EXPECT_EQ(PcTextToUtf8("Caf\x82"), "Caf\xC3\xA9");
}

struct RefusedCase {
  const char* text;
  PcTextProblem problem;
  char32_t character;
};

TEST(PcTextTest, RefusesWhatNoNameCanHold) {
  const RefusedCase cases[] = {
      {"\xE2\x82\xAC", PcTextProblem::NotInPcSet, U'\u20AC'},  // euro sign
      {"a\tb", PcTextProblem::NotInPcSet, U'\t'},
      {"line\nend", PcTextProblem::NotInPcSet, U'\n'},
      {"\xE2\x97\x99", PcTextProblem::NotInPcSet, U'\u25D9'},  // code 10's symbol
      {"\xE2\x99\xAA", PcTextProblem::NotInPcSet, U'\u266A'},  // code 13's symbol
      {"\xE2\x86\x92", PcTextProblem::NotInPcSet, U'\u2192'},  // code 26's symbol
      {"\xE6\x97\xA5", PcTextProblem::NotInPcSet, U'\u65E5'},
      {"Caf\xE9", PcTextProblem::NotUtf8, 0},
      {"\xC0\x80", PcTextProblem::NotUtf8, 0},
  };
  for (const RefusedCase& c : cases) {
    PcTextResult result = Utf8ToPcText(c.text);
    ASSERT_TRUE(result.problem) << c.text;
    EXPECT_EQ(*result.problem, c.problem) << c.text;
    if (c.problem == PcTextProblem::NotInPcSet) {
      EXPECT_EQ(result.character, c.character);
    }
  }
}

struct FoldCase {
  const char* utf8;
  const char* kept;     // as UTF-8
  const char* lacking;  // as UTF-8, the characters one after the other
};

TEST(PcTextTest, ANameIsKeptInItsClosestPcForm) {
  const FoldCase cases[] = {
      {"\u0141\u00F3d\u017A loop", "L\u00F3dz loop", "\u0141\u017A"},  // Łódź: ó is a PC letter
      {"Krak\u00F3w", "Krak\u00F3w", ""},
      {"K\u00F8ge", "Koge", "\u00F8"},  // the PC set has no ø
      {"\u00C5rhus", "\u00C5rhus", ""},
      {"Caf\u00E9 M\u00FCller \u00F1", "Caf\u00E9 M\u00FCller \u00F1", ""},
      {"Gy\u0151r", "Gy\u00F6r", "\u0151"},  // ő: the umlaut is closer than o
      {"\u0170r\u00FCt", "\u00DCr\u00FCt", "\u0170"},
      {"\u01D8", "\u00FC", "\u01D8"},       // ü with an acute
      {"Bra\u0219ov", "Brasov", "\u0219"},  // s with a comma below
      {"\u0152uvre", "OEuvre", "\u0152"},
      {"\u00DEingvellir", "Thingvellir", "\u00DE"},
      {"\u0110akovo", "Dakovo", "\u0110"},
      {"\u01FDlf", "\u00E6lf", "\u01FD"},  // æ with an acute: the PC set has æ
      {"Vi\u1EC7t", "Viet", "\u1EC7"},
      {"\u00C5\u0141\u0141", "\u00C5LL", "\u0141"},  // each lacking letter named once
      // What has no PC form is left out with the gap it leaves.
      {"Tour \u65E5 loop", "Tour loop", "\u65E5"},
      {"\u20AC uro", "uro", "\u20AC"},
      {"Loop\u20AC", "Loop", "\u20AC"},
      {"\u65E5\u672C", "", "\u65E5\u672C"},
      {"\u2192", "", "\u2192"},  // code 26's symbol: no name holds it
  };
  for (const FoldCase& c : cases) {
    FoldedPcText folded = FoldToPcText(c.utf8);
    ASSERT_FALSE(folded.problem) << c.utf8;
    EXPECT_EQ(PcTextToUtf8(folded.pcText), c.kept) << c.utf8;
    std::string lacking;
    for (char32_t ch : folded.lacking) AppendUtf8(lacking, ch);
    EXPECT_EQ(lacking, c.lacking) << c.utf8;
  }
}

TEST(PcTextTest, AFoldedNameStillRefusesControlsAndBadBytes) {
  const RefusedCase cases[] = {
      {"\u0141a\tb", PcTextProblem::NotInPcSet, U'\t'},
      {"\u0141\x1b[2J", PcTextProblem::NotInPcSet, U'\x1b'},
      {"\u0141\xC2\x85", PcTextProblem::NotInPcSet, U'\u0085'},  // a C1 control
      {"\u0141\xE9", PcTextProblem::NotUtf8, 0},
  };
  for (const RefusedCase& c : cases) {
    FoldedPcText folded = FoldToPcText(c.text);
    ASSERT_TRUE(folded.problem) << c.text;
    EXPECT_EQ(*folded.problem, c.problem) << c.text;
    if (c.problem == PcTextProblem::NotInPcSet) {
      EXPECT_EQ(folded.character, c.character);
    }
  }
}

// The table holds no letter the PC set has, and every form it gives is
// made of PC letters only: the plain one always, so no letter is lost.
TEST(PcTextTest, EveryFoldedLetterHasAPcForm) {
  size_t letters = 0;
  for (char32_t ch = 0xC0; ch < 0x1F00; ++ch) {
    const LatinFold* fold = LatinFoldOf(ch);
    if (fold == nullptr) continue;
    ++letters;
    EXPECT_FALSE(PcCharOfUnicode(ch)) << static_cast<unsigned>(ch);
    ASSERT_FALSE(fold->plain.empty()) << static_cast<unsigned>(ch);
    for (char32_t plain : fold->plain)
      EXPECT_TRUE(PcCharOfUnicode(plain)) << static_cast<unsigned>(ch);
    for (char32_t closer : fold->closer)
      EXPECT_TRUE(PcCharOfUnicode(closer)) << static_cast<unsigned>(ch);
  }
  // Latin Extended-A alone has 128 letters, nearly all outside the PC set.
  EXPECT_GT(letters, 400u);
}

// A name field takes a typed letter through PcFormOfLackingLetter and the
// import through FoldToPcText: both give every letter the same form, and that
// form is made of letters the PC set holds by its own table.
TEST(PcTextTest, ATypedLetterTakesTheFormAnImportKeeps) {
  // ŉ, an n after an apostrophe, keeps its apostrophe: "'n".
  const auto isLetterOfAName = [](char32_t ch) {
    return ch == U'\'' || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z') ||
           (ch >= 0xC0 && ch <= 0x24F && ch != 0xD7 && ch != 0xF7);
  };
  size_t letters = 0;
  for (char32_t ch = 0xA0; ch < 0x2000; ++ch) {
    std::optional<std::string> form = PcFormOfLackingLetter(ch);
    if (PcCharOfUnicode(ch)) {
      EXPECT_FALSE(form) << static_cast<unsigned>(ch);
      continue;
    }
    if (!form) continue;
    ++letters;
    ASSERT_FALSE(form->empty()) << static_cast<unsigned>(ch);
    for (char byte : *form) {
      const auto code = static_cast<uint8_t>(byte);
      const char32_t shown = UnicodeOfPcChar(code);
      EXPECT_TRUE(isLetterOfAName(shown)) << static_cast<unsigned>(ch);
      EXPECT_EQ(PcCharOfUnicode(shown), code) << static_cast<unsigned>(ch);
    }
    std::string utf8;
    AppendUtf8(utf8, ch);
    EXPECT_EQ(FoldToPcText(utf8).pcText, *form) << static_cast<unsigned>(ch);
  }
  EXPECT_GT(letters, 400u);
}

TEST(PcTextTest, ALetterThePcSetLacksHasItsClosestForm) {
  struct Case {
    char32_t letter;
    std::optional<std::string> form;  // PC bytes
  };
  const Case cases[] = {
      {U'\u0141', "L"},
      {U'\u0142', "l"},
      {U'\u017A', "z"},
      {U'\u0219', "s"},
      {U'\u00F8', "o"},
      {U'\u00D8', "O"},
      {U'\u0152', "OE"},
      {U'\u0151', "\224"},  // ő as ö, the PC's code 148
      // Letters the PC set holds are no lacking letters; an emoji and a
      // letter of another script have no form.
      {U'\u00F3', {}},
      {U'\u00E5', {}},
      {U'\U0001F600', {}},
      {U'\u65E5', {}},
      {U'\u20AC', {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PcFormOfLackingLetter(c.letter), c.form) << static_cast<unsigned>(c.letter);
  }
}

}  // namespace
}  // namespace spokepad
