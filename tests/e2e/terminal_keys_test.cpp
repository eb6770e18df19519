// The keys of the common terminals at the main menu and in a pick list, sent
// as raw bytes under TERM=xterm-256color whatever that entry lists: each
// moves the highlight as it should, and nothing misread carries out an entry.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {
namespace {

constexpr int kEntries = 11;

bool HighlightOn(const VtermTerminal& terminal, int entry) {
  return terminal.CellAt(28, 7 + entry).ch == U'►';
}

struct MenuKeyCase {
  const char* name;
  std::string before;  // moves to the starting entry
  std::string bytes;
  int entry;  // highlighted afterwards
};

class MenuKey : public ::testing::TestWithParam<MenuKeyCase> {};

TEST_P(MenuKey, MovesTheHighlightAndCarriesOutNothing) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys(GetParam().before);
  terminal.SendKeys(GetParam().bytes);
  // A Down afterwards shows that every byte before it was read, and that the
  // menu is still there to read it.
  terminal.SendKeys(xterm::kDown);
  const int expected = GetParam().entry % kEntries + 1;
  EXPECT_TRUE(terminal.WaitUntil([&] { return HighlightOn(terminal, expected); }))
      << GetParam().name << "\n"
      << terminal.ScreenText();
  EXPECT_TRUE(terminal.WaitForText(kMainBanner)) << terminal.ScreenText();
  EXPECT_TRUE(terminal.Running());
}

std::string TestName(const char* name) {
  std::string out;
  for (const char* c = name; *c; ++c)
    out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return out;
}

const std::string kToQuit = "\x1bOF";
const std::string kToEntry2 = "\x1b[B";

INSTANTIATE_TEST_SUITE_P(
    Sequences, MenuKey,
    ::testing::Values(
        MenuKeyCase{"down, normal mode", "", "\x1b[B", 2},
        MenuKeyCase{"down, application mode", "", "\x1bOB", 2},
        MenuKeyCase{"up, normal mode", "", "\x1b[A", 11},
        MenuKeyCase{"up, application mode", "", "\x1bOA", 11},
        MenuKeyCase{"right, normal mode", "", "\x1b[C", 2},
        MenuKeyCase{"left, application mode", "", "\x1bOD", 11},
        MenuKeyCase{"shift down", "", "\x1b[1;2B", 2}, MenuKeyCase{"end, vt220", "", "\x1b[4~", 11},
        MenuKeyCase{"end, xterm", "", "\x1b[F", 11}, MenuKeyCase{"end, rxvt", "", "\x1b[8~", 11},
        MenuKeyCase{"end with quit highlighted", kToQuit, "\x1b[4~", 11},
        MenuKeyCase{"home, vt220", kToQuit, "\x1b[1~", 1},
        MenuKeyCase{"home, xterm", kToQuit, "\x1b[H", 1},
        MenuKeyCase{"home, application mode", kToQuit, "\x1bOH", 1},
        MenuKeyCase{"home, rxvt", kToQuit, "\x1b[7~", 1},
        MenuKeyCase{"alt+x on entry 2", kToEntry2, "\x1bx", 2},
        MenuKeyCase{"alt+q", "", "\x1bq", 1}, MenuKeyCase{"alt+down", "", "\x1b[1;3B", 1},
        MenuKeyCase{"alt with a cursor key, rxvt", "", "\x1b\x1b[B", 1},
        MenuKeyCase{"page down", "", "\x1b[6~", 1},
        MenuKeyCase{"device attributes reply", "", "\x1b[?62;4;22c", 1},
        MenuKeyCase{"cell size reply", "", "\x1b[6;20;10t", 1},
        MenuKeyCase{"kitty reply", "", "\x1b_Gi=31;OK\x1b\\", 1},
        MenuKeyCase{"colour reply", "", "\x1b]11;rgb:0000/0000/0000\x1b\\", 1},
        MenuKeyCase{"focus report", "", "\x1b[I", 1}),
    [](const ::testing::TestParamInfo<MenuKeyCase>& info) { return TestName(info.param.name); });

struct HelpKeyCase {
  const char* name;
  std::string bytes;
};

class HelpKey : public ::testing::TestWithParam<HelpKeyCase> {};

TEST_P(HelpKey, F1InEitherFormShowsTheHelpOfTheHighlightedEntry) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys(GetParam().bytes);
  EXPECT_TRUE(terminal.WaitForText(" H E L P ")) << GetParam().name << "\n"
                                                 << terminal.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Forms, HelpKey,
                         ::testing::Values(HelpKeyCase{"xterm", "\x1bOP"},
                                           HelpKeyCase{"vt220", "\x1b[11~"},
                                           HelpKeyCase{"linux console", "\x1b[[A"}),
                         [](const ::testing::TestParamInfo<HelpKeyCase>& info) {
                           return TestName(info.param.name);
                         });

// The time pick list of the graphic report (no bike file, so it comes
// first): "Jan" on row 10 to "Year" on row 22.
constexpr int kFirstListRow = 10, kLastListRow = 22, kListCol = 37;

// The row whose colours differ from those of two other rows of the list,
// which agree with each other, if one does.
int HighlightedListRow(const VtermTerminal& terminal) {
  auto differ = [](const ShownCell& a, const ShownCell& b) { return a.bg != b.bg || a.fg != b.fg; };
  for (int row = kFirstListRow; row <= kLastListRow; ++row) {
    const int first = row == kFirstListRow ? row + 1 : row - 1;
    const int second = row == kFirstListRow ? row + 2 : row == kLastListRow ? row - 2 : row + 1;
    const ShownCell cell = terminal.CellAt(kListCol, row);
    const ShownCell a = terminal.CellAt(kListCol, first);
    const ShownCell b = terminal.CellAt(kListCol, second);
    if (differ(cell, a) && differ(cell, b) && !differ(a, b)) return row;
  }
  return 0;
}

struct PickKeyCase {
  const char* name;
  std::string bytes;
  int row;  // highlighted afterwards
};

class PickListKey : public ::testing::TestWithParam<PickKeyCase> {};

TEST_P(PickListKey, MovesTheHighlightAndChoosesNothing) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys("g");
  ASSERT_TRUE(terminal.WaitForText("Choose time for report"));
  ASSERT_TRUE(terminal.WaitUntil([&] { return HighlightedListRow(terminal) == kFirstListRow; }))
      << terminal.ScreenText();
  terminal.SendKeys(GetParam().bytes);
  // A cursor key afterwards shows that every byte before it was read, and
  // that the list is still there to read it.
  const bool atEnd = GetParam().row == kLastListRow;
  terminal.SendKeys(atEnd ? xterm::kUp : xterm::kDown);
  const int expected = GetParam().row + (atEnd ? -1 : 1);
  EXPECT_TRUE(terminal.WaitUntil([&] { return HighlightedListRow(terminal) == expected; }))
      << GetParam().name << ": row " << HighlightedListRow(terminal) << "\n"
      << terminal.ScreenText();
  EXPECT_TRUE(terminal.WaitForText("Choose time for report"));
  EXPECT_TRUE(terminal.Running());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PickListKey,
    ::testing::Values(PickKeyCase{"page down, vt220", "\x1b[6~", kLastListRow},
                      PickKeyCase{"page down then up", "\x1b[6~\x1b[5~", kFirstListRow},
                      PickKeyCase{"end, xterm", "\x1b[F", kLastListRow},
                      PickKeyCase{"down, normal mode", "\x1b[B", kFirstListRow + 1},
                      PickKeyCase{"alt+y", "\x1by", kFirstListRow},
                      PickKeyCase{"alt+down", "\x1b[1;3B", kFirstListRow}),
    [](const ::testing::TestParamInfo<PickKeyCase>& info) { return TestName(info.param.name); });

// A slow link splits a key after its Escape: the rest comes 30 ms later and
// the key still reads as Down in the time list, which would close on a
// lone Escape.
TEST(SlowLink, DownSplitAfterItsEscapeMovesTheHighlight) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys("g");
  ASSERT_TRUE(terminal.WaitForText("Choose time for report"));
  ASSERT_TRUE(terminal.WaitUntil([&] { return HighlightedListRow(terminal) == kFirstListRow; }))
      << terminal.ScreenText();
  terminal.SendKeys("\x1b");
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  terminal.SendKeys("[B");
  EXPECT_TRUE(terminal.WaitUntil([&] { return HighlightedListRow(terminal) == kFirstListRow + 1; }))
      << "row " << HighlightedListRow(terminal) << "\n"
      << terminal.ScreenText();
  EXPECT_TRUE(terminal.WaitForText("Choose time for report"));
  EXPECT_TRUE(terminal.Running());
}

}  // namespace
}  // namespace spokepad::e2e
