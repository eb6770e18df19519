#include "terminal/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
namespace spokepad {
namespace {

struct WrapCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

class WordWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrap, BreaksAtSpacesWithinTheWidth) {
  EXPECT_EQ(WrapWords(GetParam().text, GetParam().width), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WordWrap,
    ::testing::Values(WrapCase{"", 10, {}}, WrapCase{"   ", 10, {}},
                      WrapCase{"one two three", 80, {"one two three"}},
                      // A line exactly as wide as allowed stays whole.
                      WrapCase{"one two", 7, {"one two"}}, WrapCase{"one two", 6, {"one", "two"}},
                      // Runs of spaces count as one; none starts or ends a line.
                      WrapCase{"  one   two  ", 20, {"one two"}},
                      // A word longer than a line is cut, the line before it kept.
                      WrapCase{"a abcdefghij b", 4, {"a", "abcd", "efgh", "ij b"}},
                      // No width to speak of still makes progress, a character a line.
                      WrapCase{"ab c", 0, {"a", "b", "c"}}, WrapCase{"ab", -3, {"a", "b"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) {
      const int width = info.param.width;
      return (width < 0 ? "WidthMinus" : "Width") + std::to_string(width < 0 ? -width : width) +
             "_" + test::CaseName(info.param.text, info.index);
    });

}  // namespace
}  // namespace spokepad
