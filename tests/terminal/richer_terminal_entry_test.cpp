/*
 * Pins which terminal types are swapped for a 256-colour one. Each table row pairs a type with the
 * answer expected, an empty answer meaning that no fuller entry is offered, and a null type takes
 * the same path as the rest.
 */
#include "terminal/richer_terminal_entry.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
namespace spokepad {
namespace {

struct EntryCase {
  const char* term;
  const char* richer;
};

class RicherEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(RicherEntry, OnlyThePlainEightColourEntriesGetTheirFullerOnes) {
  EXPECT_EQ(TerminalTypeWithAllColours(GetParam().term), GetParam().richer);
}

// The suffix of "screen-bce" has to stay last, so simply appending "-256color" would fail that
// row. The null row is named before CaseName can receive it.
INSTANTIATE_TEST_SUITE_P(Terms, RicherEntry,
                         ::testing::Values(EntryCase{"xterm", "xterm-256color"},
                                           EntryCase{"screen", "screen-256color"},
                                           EntryCase{"tmux", "tmux-256color"},
                                           EntryCase{"screen-bce", "screen-256color-bce"},
                                           EntryCase{"xterm-256color", ""},
                                           EntryCase{"xterm-direct", ""}, EntryCase{"linux", ""},
                                           EntryCase{"vt100", ""}, EntryCase{"", ""},
                                           EntryCase{nullptr, ""}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) {
                           // No TERM at all is a case too.
                           return info.param.term == nullptr
                                      ? std::string("Unset")
                                      : test::CaseName(info.param.term, info.index);
                         });

}  // namespace
}  // namespace spokepad
