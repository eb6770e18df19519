/*
 * Drives a highlight over a scrolling list and checks which entry ends up lit and which is first
 * in view. A table of cases replays moves, wheel turns and letters against one `Highlight` built
 * from a size, a start and a set of rules. Separate tests map a mouse position back to an entry
 * and feed keys through a caller's own move table. Entries and screen positions count from 1.
 */
#include "toolkit/highlight.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace spokepad {
namespace {

// The end rule governs the wheel only: the table below expects the previous and next keys to wrap
// under `kListLike` too.
constexpr HighlightRules kMenuLike{AtTheEnds::kWrap, HotLetterSearch::kFromLit};
constexpr HighlightRules kListLike{AtTheEnds::kStop, HotLetterSearch::kAfterLit};

// 'A' opens entries 1, 3 and 6, so a search can stay, advance or wrap. The lower-case "none" must
// not answer to 'N'.
const std::vector<std::string> kEntries{"  Add", "  Bike", "  Apple", "  none", "  Bell", "  Axe"};

// One thing done to the highlight: a move, a wheel turn or a letter.
using Action = std::variant<HighlightMove, InputEvent::Kind, char>;

struct MoveCase {
  const char* name;
  HighlightRules rules;
  int start;
  std::vector<Action> actions;
  // Checked once, after the last action. With six entries and three rows, `firstShown` runs from 1
  // to 4.
  int lit, firstShown;
};

class HighlightMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(HighlightMoves, LightTheEntryTheRulesSay) {
  const MoveCase& c = GetParam();
  // Six entries, three rows in view.
  Highlight highlight({static_cast<int>(kEntries.size()), 3}, c.start, c.rules);
  for (const Action& action : c.actions) {
    if (const auto* move = std::get_if<HighlightMove>(&action)) highlight.Apply(*move);
    if (const auto* wheel = std::get_if<InputEvent::Kind>(&action)) highlight.Turn(*wheel);
    if (const auto* letter = std::get_if<char>(&action))
      highlight.JumpToHotLetter(*letter, kEntries);
  }
  EXPECT_EQ(highlight.Lit(), c.lit);
  EXPECT_EQ(highlight.FirstShown(), c.firstShown);
}

using enum HighlightMove;
constexpr InputEvent::Kind kWheelUp = InputEvent::Kind::WheelUp;
constexpr InputEvent::Kind kWheelDown = InputEvent::Kind::WheelDown;

// The view scrolls no further than it must: a page up from 6, with 4 to 6 in view, lights 3 and
// shows 3 to 5. Pressing 'A' twice from 1 goes to 3, then 6, which pulls the view to 4.
INSTANTIATE_TEST_SUITE_P(
    Table, HighlightMoves,
    ::testing::Values(
        MoveCase{"KeysWrapBackwardsInBoth", kListLike, 1, {kPrevious}, 6, 4},
        MoveCase{"KeysWrapForwardsInBoth", kListLike, 6, {kNext}, 1, 1},
        MoveCase{"MenuWheelWrapsUp", kMenuLike, 1, {kWheelUp}, 6, 4},
        MoveCase{"MenuWheelWrapsDown", kMenuLike, 6, {kWheelDown}, 1, 1},
        MoveCase{"ListWheelStopsAtTheTop", kListLike, 1, {kWheelUp}, 1, 1},
        MoveCase{"ListWheelStopsAtTheBottom", kListLike, 5, {kWheelDown, kWheelDown}, 6, 4},
        MoveCase{"PagesStopAtTheEnds", kListLike, 2, {kPageDown, kPageDown}, 6, 4},
        MoveCase{"PageUpKeepsTheViewWhereItCan", kListLike, 6, {kPageUp}, 3, 3},
        MoveCase{"FirstAndLast", kMenuLike, 3, {kLast, kFirst}, 1, 1},
        MoveCase{"StartOutOfRangeIsBroughtIn", kListLike, 40, {}, 6, 4},
        MoveCase{"MenuLetterTakesTheLitEntry", kMenuLike, 3, {'A'}, 3, 1},
        MoveCase{"ListLetterTakesTheNextAndWraps", kListLike, 6, {'A'}, 1, 1},
        MoveCase{"ListLetterAgainFindsTheNext", kListLike, 1, {'A', 'A'}, 6, 4},
        MoveCase{"LetterWithoutAnEntryMovesNothing", kMenuLike, 2, {'N', 'Z'}, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HighlightClick, FindsTheEntryShownOnTheRowInsideTheArea) {
  Highlight highlight({6, 3}, 5, kListLike);  // entries 3 to 5 in view
  // Both corners belong to the area, so column 20 hits and 21 misses. Row 6 is two below the top,
  // giving entry 3 + 2 = 5.
  const Rect rows{10, 4, 20, 6};
  EXPECT_EQ(highlight.EntryAt({10, 4}, rows), 3);
  EXPECT_EQ(highlight.EntryAt({20, 6}, rows), 5);
  EXPECT_EQ(highlight.EntryAt({9, 5}, rows), std::nullopt);
  EXPECT_EQ(highlight.EntryAt({21, 5}, rows), std::nullopt);
  EXPECT_EQ(highlight.EntryAt({15, 3}, rows), std::nullopt);
  EXPECT_EQ(highlight.EntryAt({15, 7}, rows), std::nullopt);
  // Rows below the last entry hold none.
  Highlight shortList({2, 3}, 1, kListLike);
  EXPECT_EQ(shortList.EntryAt({15, 6}, rows), std::nullopt);
}

TEST(HighlightKeys, OnlyTheTableSaysWhatAKeyMoves) {
  constexpr KeyMove kMoves[]{{keys::kSpace, kNext}};
  Highlight highlight({6, 6}, 1, kMenuLike);
  EXPECT_TRUE(highlight.ApplyKey(keys::kSpace, kMoves));
  // A key absent from the table returns false and leaves entry 2 lit.
  EXPECT_FALSE(highlight.ApplyKey(keys::kDown, kMoves));
  EXPECT_EQ(highlight.Lit(), 2);
}

}  // namespace
}  // namespace spokepad
