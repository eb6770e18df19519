/*
 * Checks what input means once its bytes have been read: which key a typed character is, what a
 * modifier makes of a key, and which event a mouse button gives. The functions are called with
 * plain values and no decoder, so a failure here lies in the meanings, not in the reading of
 * sequences. Printable ASCII characters are their own key codes, keys without a character are 128
 * plus a scan code, and PC characters above 127 are 256 plus their code.
 */
#include "terminal/key_meanings.h"

#include <gtest/gtest.h>

namespace spokepad {
namespace {

// No key at all (nullopt, as for NUL) differs from kNotAPcCharacter, which stands for a real
// character that the PC set lacks.
struct TypedCase {
  char32_t ch;
  std::optional<KeyCode> key;
};

class TypedCharacter : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacter, BecomesItsKeyOrNone) {
  EXPECT_EQ(KeyOfTypedCharacter(GetParam().ch), GetParam().key);
}

// Line feed counts as Enter, 13, and DEL as Backspace, 8, since terminals differ in what those
// keys send.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedCharacter,
    ::testing::Values(
        TypedCase{U'a', 'a'}, TypedCase{U'Q', 'Q'}, TypedCase{U' ', 32}, TypedCase{U'~', 126},
        TypedCase{U'\r', 13}, TypedCase{U'\n', 13}, TypedCase{U'\x7f', 8}, TypedCase{U'\b', 8},
        TypedCase{U'\x1b', 27}, TypedCase{U'\t', 9}, TypedCase{U'\x03', 3},
        TypedCase{U'\0', std::nullopt}, TypedCase{U'é', 256 + 130}, TypedCase{U'Ñ', 256 + 165},
        TypedCase{U'£', 256 + 156}, TypedCase{U'▒', 256 + 177}, TypedCase{U'\u00A0', 256 + 255},
        TypedCase{U'€', keys::kNotAPcCharacter}, TypedCase{U'ł', keys::kNotAPcCharacter},
        TypedCase{U'☺', keys::kNotAPcCharacter}, TypedCase{U'\U0001F600', keys::kNotAPcCharacter}),
    [](const ::testing::TestParamInfo<TypedCase>& info) {
      return "Char" + std::to_string(static_cast<uint32_t>(info.param.ch));
    });

TEST(TypedCharacter, AccentedLettersArePrintableKeysOfTheirPcCode) {
  std::optional<KeyCode> key = KeyOfTypedCharacter(U'ü');
  ASSERT_TRUE(key.has_value());
  EXPECT_TRUE(IsPrintableKey(*key));
  // The way back: ü has PC code 129, so its key is 256 + 129 = 385.
  EXPECT_EQ(PcCharOfKey(*key), 129);
}

// The modifier is the terminal's number, 1 plus Shift 1, Alt 2, Ctrl 4 and Meta 8.
struct ModifiedCase {
  KeyCode plain;
  int modifier;
  std::optional<KeyCode> key;
};

class ModifiedKey : public ::testing::TestWithParam<ModifiedCase> {};

TEST_P(ModifiedKey, GivesThePcCodeOfTheCombinationOrNothing) {
  EXPECT_EQ(KeyWithModifiers(GetParam().plain, GetParam().modifier), GetParam().key);
}

// 6 is Ctrl+Shift and gives the Ctrl code. Alt (3), Ctrl+Alt (7) and Meta (9) give nothing, nor do
// 0 and 17, which lie outside the valid 1 to 16.
INSTANTIATE_TEST_SUITE_P(
    Table, ModifiedKey,
    ::testing::Values(
        ModifiedCase{keys::kUp, 1, keys::kUp}, ModifiedCase{keys::kUp, 2, keys::kUp},
        ModifiedCase{keys::kLeft, 5, 128 + 115}, ModifiedCase{keys::kRight, 5, 128 + 116},
        ModifiedCase{keys::kHome, 5, 128 + 119}, ModifiedCase{keys::kPgUp, 6, 128 + 132},
        ModifiedCase{keys::kF1, 2, 128 + 84}, ModifiedCase{keys::kF10, 5, 128 + 103},
        ModifiedCase{kF12, 2, 128 + 136}, ModifiedCase{keys::kTab, 2, 128 + 15},
        ModifiedCase{keys::kUp, 3, std::nullopt}, ModifiedCase{keys::kF1, 3, std::nullopt},
        ModifiedCase{keys::kDown, 9, std::nullopt}, ModifiedCase{keys::kDown, 7, std::nullopt},
        ModifiedCase{keys::kUp, 0, std::nullopt}, ModifiedCase{keys::kUp, 17, std::nullopt}),
    [](const ::testing::TestParamInfo<ModifiedCase>& info) {
      return "Key" + std::to_string(static_cast<int>(info.param.plain)) + "Modifier" +
             std::to_string(info.param.modifier);
    });

TEST(MouseButton, LeftPressInsideTheScreenIsAClick) {
  auto click = InputOfMouseButton(0, 1, 1, true);
  ASSERT_TRUE(click.has_value());
  EXPECT_EQ(click->kind, InputEvent::Kind::MouseClick);
  EXPECT_EQ(click->col, 1);
  EXPECT_EQ(click->row, 1);
  // 16 is the bit for Ctrl added to left button 0. Cells count from 1, so 80,25 is the last one.
  auto corner = InputOfMouseButton(16, 80, 25, true);  // with Ctrl held
  ASSERT_TRUE(corner.has_value());
  EXPECT_EQ(corner->col, 80);
  EXPECT_EQ(corner->row, 25);
}

TEST(MouseButton, OutsideTheScreenReleasesMotionAndOtherButtonsAreNothing) {
  EXPECT_FALSE(InputOfMouseButton(0, 81, 1, true).has_value());
  EXPECT_FALSE(InputOfMouseButton(0, 1, 26, true).has_value());
  EXPECT_FALSE(InputOfMouseButton(0, 0, 5, true).has_value());
  EXPECT_FALSE(InputOfMouseButton(0, 5, 5, false).has_value());
  // 2 is the right button; 32 on the next line is the bit for motion with the left button held.
  EXPECT_FALSE(InputOfMouseButton(2, 5, 5, true).has_value());
  EXPECT_FALSE(InputOfMouseButton(32, 5, 5, true).has_value());
}

TEST(MouseButton, WheelTurnsAreWheelEventsWherever) {
  // Column 100 and row 40 lie off the 80x25 screen, yet the turn still counts.
  auto up = InputOfMouseButton(64, 100, 40, true);
  auto down = InputOfMouseButton(65, 3, 3, true);
  ASSERT_TRUE(up.has_value() && down.has_value());
  EXPECT_EQ(up->kind, InputEvent::Kind::WheelUp);
  EXPECT_EQ(down->kind, InputEvent::Kind::WheelDown);
}

}  // namespace
}  // namespace spokepad
