/*
 * Checks the notice for a terminal that is too small, first its exact wording at one size, then
 * its fit at a range of sizes down to 0 x 0. The lines are joined back into one text, so the
 * wording can be compared wherever the wrapping falls.
 */
#include "terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spokepad {
namespace {

// A single space replaces each line break, so a sentence wrapped between words reads as it did
// unwrapped. Nothing goes before the first text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(SizeNotice, AsksForTheScreensSizeAndTellsTheTerminalsOwn) {
  EXPECT_EQ(Joined(SizeNoticeLines(200, 10)),
            "Please make this terminal at least 80 columns wide and 25 rows high. It is now "
            "200 x 10. To get 25 rows: resize -s 25 80, or the terminal's settings.");
  // The way to the 25th row is a line of its own, below the request.
  EXPECT_EQ(SizeNoticeLines(200, 10).back(),
            "To get 25 rows: resize -s 25 80, or the terminal's settings.");
}

struct SmallTerminal {
  int cols;
  int rows;
};

class SizeNoticeOn : public ::testing::TestWithParam<SmallTerminal> {};

TEST_P(SizeNoticeOn, FitsTheTerminalItIsShownOn) {
  const auto [cols, rows] = GetParam();
  const std::vector<std::string> lines = SizeNoticeLines(cols, rows);
  // With no rows the notice must be empty, so at 0 x 0 the width check below has no line to look
  // at.
  EXPECT_LE(static_cast<int>(lines.size()), std::max(rows, 0));
  for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), std::max(cols, 1));
  // Of the sizes listed, 79x25, 40x24 and 20x10 get here; 12x3, 1x1, 0x0 and 80x1 need only fit,
  // and may lose words.
  if (rows >= 10 && cols >= 20) {
    // Room for all of it: the size it has now ends the request, and the way
    // to 25 rows comes last.
    const std::string now =
        "It is now " + std::to_string(cols) + " x " + std::to_string(rows) + ". To get 25 rows:";
    EXPECT_NE(Joined(lines).find(now), std::string::npos) << Joined(lines);
    EXPECT_TRUE(Joined(lines).ends_with("or the terminal's settings.")) << Joined(lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeNoticeOn,
                         ::testing::Values(SmallTerminal{79, 25}, SmallTerminal{40, 24},
                                           SmallTerminal{20, 10}, SmallTerminal{12, 3},
                                           SmallTerminal{1, 1}, SmallTerminal{0, 0},
                                           SmallTerminal{80, 1}),
                         [](const ::testing::TestParamInfo<SmallTerminal>& info) {
                           // Test names take only letters, digits and underscores, so a negative
                           // size would need another form.
                           return std::to_string(info.param.cols) + "x" +
                                  std::to_string(info.param.rows);
                         });

}  // namespace
}  // namespace spokepad
