/*
 * Checks how text is made fit to show on a terminal. Control characters, bytes that are not valid
 * UTF-8 and marks that change the reading direction come out as visible escapes, while other
 * letters pass unchanged. The table feeds ShownText alone; the last test feeds ShownField, which
 * also limits the length.
 */
#include "platform/shown_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace spokepad {
namespace {

struct ShownCase {
  const char* what;
  std::string text;
  std::string shown;
};

class ShownTextCases : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextCases, ShowsWhatCouldMoveTheTerminalAsEscapes) {
  EXPECT_EQ(ShownText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextCases,
    ::testing::Values(ShownCase{"plain", "rides.gpx", "rides.gpx"},
                      ShownCase{"letters of other towns stay", "\xC5\x81\xC3\xB3\x64\xC5\xBA",
                                "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
                      ShownCase{"title and clear", "a\x1B]2;owned\x07\x1B[2Jb",
                                "a\\x1B]2;owned\\x07\\x1B[2Jb"},
                      ShownCase{"line ends and tabs", "a\r\n\tb", "a\\x0D\\x0A\\x09b"},
                      ShownCase{"delete", "a\x7F", "a\\x7F"},
                      ShownCase{"C1 as UTF-8",
                                "a\xC2\x9B"
                                "2J",
                                "a\\x9B2J"},
                      ShownCase{"C1 as one byte",
                                "a\x9B"
                                "2J",
                                "a\\x9B2J"},
                      ShownCase{"malformed bytes", "\xFF\xC3", "\\xFF\\xC3"},
                      ShownCase{"right-to-left override",
                                "gpx.\xE2\x80\xAE"
                                "exe",
                                "gpx.\\u202Eexe"},
                      ShownCase{"isolate", "\xE2\x81\xA6x\xE2\x81\xA9", "\\u2066x\\u2069"},
                      ShownCase{"right-to-left mark", "\xE2\x80\x8F", "\\u200F"}),
    [](const ::testing::TestParamInfo<ShownCase>& info) {
      // GoogleTest takes only letters, digits and underscores here, and no name twice: "C1 as
      // UTF-8" becomes C1_as_UTF_8.
      std::string name;
      for (char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(ShownField, CutsALongFieldAtSixtyCharactersWithAnEllipsis) {
  EXPECT_EQ(ShownField(std::string(60, 'x')), std::string(60, 'x'));
  EXPECT_EQ(ShownField(std::string(100'000'000, 'x')), std::string(60, 'x') + "\u2026");
  // Characters are counted, not bytes, and an escape counts as the one
  // character it stands for.
  std::string towns;
  // 61 letters are 122 bytes; a cut at 60 bytes would keep only 30 of them.
  for (int i = 0; i < 61; ++i) towns += "\xC5\x81";
  std::string first60;
  for (int i = 0; i < 60; ++i) first60 += "\xC5\x81";
  EXPECT_EQ(ShownField(towns), first60 + "\u2026");
  EXPECT_EQ(ShownField(std::string(61, '\x1B')), [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "\\x1B";
    return s + "\u2026";
  }());
}

}  // namespace
}  // namespace spokepad
