/*
 * Checks how terminal input becomes the program's PC-style keys and mouse events. Curses key
 * numbers and typed characters go through two separate functions that give no value for input
 * without a PC equivalent. Mouse reports go through a third, which turns zero-based positions into
 * one-based ones and drops clicks outside the 80x25 screen.
 */
#include "linux/terminal_keys.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

namespace spokepad {
namespace {

// An empty key means that the curses key must be ignored, not passed on as some default code.
struct CursesKeyCase {
  int cursesKey;
  std::optional<KeyCode> key;
};

class CursesKey : public ::testing::TestWithParam<CursesKeyCase> {};

TEST_P(CursesKey, BecomesThePcKeyCode) {
  EXPECT_EQ(KeyOfCursesKey(GetParam().cursesKey), GetParam().key);
}

// A function or cursor key is 128 plus its PC scan code: F1 has scan code 59 and becomes 187,
// cursor up has 72 and becomes 200. The keypad corners A1, C1, A3 and C3 share the codes of Home,
// End, Page Up and Page Down, while the centre B2 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CursesKey,
    ::testing::Values(
        CursesKeyCase{KEY_F(1), 187}, CursesKeyCase{KEY_F(2), 188}, CursesKeyCase{KEY_F(5), 191},
        CursesKeyCase{KEY_F(10), 196}, CursesKeyCase{KEY_HOME, 199}, CursesKeyCase{KEY_UP, 200},
        CursesKeyCase{KEY_PPAGE, 201}, CursesKeyCase{KEY_LEFT, 203}, CursesKeyCase{KEY_RIGHT, 205},
        CursesKeyCase{KEY_END, 207}, CursesKeyCase{KEY_DOWN, 208}, CursesKeyCase{KEY_NPAGE, 209},
        CursesKeyCase{KEY_IC, 210}, CursesKeyCase{KEY_DC, 211}, CursesKeyCase{KEY_A1, 199},
        CursesKeyCase{KEY_C1, 207}, CursesKeyCase{KEY_A3, 201}, CursesKeyCase{KEY_C3, 209},
        CursesKeyCase{KEY_BACKSPACE, 8}, CursesKeyCase{KEY_ENTER, 13},
        CursesKeyCase{KEY_F(11), std::nullopt}, CursesKeyCase{KEY_F(12), std::nullopt},
        CursesKeyCase{KEY_B2, std::nullopt}, CursesKeyCase{KEY_MOUSE, std::nullopt},
        CursesKeyCase{KEY_RESIZE, std::nullopt}));

struct TypedCase {
  char32_t ch;
  std::optional<KeyCode> key;
};

class TypedCharacter : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacter, BecomesItsKeyOrNone) {
  EXPECT_EQ(KeyOfTypedCharacter(GetParam().ch), GetParam().key);
}

// ASCII characters keep their code, except that line feed joins carriage return at 13 and delete
// joins backspace at 8. Others become 256 plus their code page 437 position, so é at 130 gives 386
// and cannot be mistaken for a cursor key such as 200. The euro sign has no position there; the
// smiley has a glyph at 1, a control code, and gives nothing as well.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedCharacter,
    ::testing::Values(TypedCase{U'a', 'a'}, TypedCase{U'Q', 'Q'}, TypedCase{U' ', 32},
                      TypedCase{U'~', 126}, TypedCase{U'\r', 13}, TypedCase{U'\n', 13},
                      TypedCase{U'\x7f', 8}, TypedCase{U'\b', 8}, TypedCase{U'\x1b', 27},
                      TypedCase{U'\t', 9}, TypedCase{U'\x03', 3}, TypedCase{U'\0', std::nullopt},
                      TypedCase{U'é', 256 + 130}, TypedCase{U'Ñ', 256 + 165},
                      TypedCase{U'£', 256 + 156}, TypedCase{U'▒', 256 + 177},
                      TypedCase{U'\u00A0', 256 + 255}, TypedCase{U'€', std::nullopt},
                      TypedCase{U'ł', std::nullopt}, TypedCase{U'☺', std::nullopt},
                      TypedCase{U'\U0001F600', std::nullopt}));

TEST(TypedCharacter, AccentedLettersArePrintableKeysOfTheirPcCode) {
  std::optional<KeyCode> key = KeyOfTypedCharacter(U'ü');
  ASSERT_TRUE(key.has_value());
  EXPECT_TRUE(IsPrintableKey(*key));
  // PcCharOfKey takes the 256 off again, leaving the code page 437 position of ü.
  EXPECT_EQ(PcCharOfKey(*key), 129);
}

TEST(MouseReport, LeftPressInsideTheScreenIsAOneBasedClick) {
  auto click = InputOfMouseReport(BUTTON1_PRESSED, 0, 0);
  ASSERT_TRUE(click.has_value());
  EXPECT_EQ(click->kind, InputEvent::Kind::MouseClick);
  EXPECT_EQ(click->col, 1);
  EXPECT_EQ(click->row, 1);
  // Column 79 and row 24 are the last ones counted from zero, so this corner is inside and 80 or
  // 25 in the next test is already outside.
  auto corner = InputOfMouseReport(BUTTON1_CLICKED, 79, 24);
  ASSERT_TRUE(corner.has_value());
  EXPECT_EQ(corner->col, 80);
  EXPECT_EQ(corner->row, 25);
}

TEST(MouseReport, OutsideTheScreenReleasesAndOtherButtonsAreNothing) {
  EXPECT_FALSE(InputOfMouseReport(BUTTON1_PRESSED, 80, 0).has_value());
  EXPECT_FALSE(InputOfMouseReport(BUTTON1_PRESSED, 0, 25).has_value());
  EXPECT_FALSE(InputOfMouseReport(BUTTON1_RELEASED, 5, 5).has_value());
  EXPECT_FALSE(InputOfMouseReport(BUTTON3_PRESSED, 5, 5).has_value());
}

TEST(MouseReport, WheelTurnsAreWheelEventsWherever) {
  // Position 100, 40 lies beyond 80x25, where a click would be dropped; a wheel turn carries no
  // target, so it counts anyway.
  auto up = InputOfMouseReport(BUTTON4_PRESSED, 100, 40);
  auto down = InputOfMouseReport(BUTTON5_PRESSED, 3, 3);
  ASSERT_TRUE(up.has_value() && down.has_value());
  EXPECT_EQ(up->kind, InputEvent::Kind::WheelUp);
  EXPECT_EQ(down->kind, InputEvent::Kind::WheelDown);
}

}  // namespace
}  // namespace spokepad
