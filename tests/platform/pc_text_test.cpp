#include "platform/pc_text.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace spokepad
