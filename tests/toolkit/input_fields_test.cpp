#include <gtest/gtest.h>

#include <ostream>

#include "support/screen_assertions.h"
#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;
using test::TrimmedRow;

struct FieldCase {
  const char* name;
  const char* typed;  // then Enter
  int start;
  int result;
  const char* message;  // the refusal shown, or "" for none
};

class IntegerFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(IntegerFieldTest, StoresOrRefuses) {
  const FieldCase& c = GetParam();
  TestRig rig;
  rig.console.Type(c.typed).Key(keys::kEnter);
  bool refused = std::string(c.message) != "";
  if (refused) rig.console.Key('x').Key(keys::kEscape);  // dismiss, then give up
  int value = c.start;
  ReadIntegerField(rig.ctx, {30, 12}, 2, "How many hours ridden ", FrameStyle::kSingle, value, 0,
                   23);
  EXPECT_EQ(value, c.result);
  if (refused) {
    // The refusal stood on the row under the field (over its frame) while
    // waiting for its key.
    const CellScreen& s = rig.console.screensAtEvents.at(std::string(c.typed).size() + 1);
    std::string row = TrimmedRow(s, 13);
    EXPECT_NE(row.find(c.message), std::string::npos) << row;
    EXPECT_EQ(s.At(40 - static_cast<int>(std::string(c.message).size()) / 2, 13).fg, 12);
    EXPECT_EQ(s.At(40 - static_cast<int>(std::string(c.message).size()) / 2, 13).bg, 0);
    EXPECT_EQ(rig.speaker.beeps, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerFieldTest,
    ::testing::Values(
        FieldCase{"Valid", "7", 3, 7, ""}, FieldCase{"Empty", "", 3, 3, ""},
        FieldCase{"SignOnly", "-", 3, 3, "Invalid number - press any key to resume"},
        FieldCase{"PlusSignOnly", "+", 3, 3, "Invalid number - press any key to resume"},
        FieldCase{"AboveMax", "24", 3, 3,
                  "Error value must be in the range 0 to 23 - press any key to resume"},
        FieldCase{"BelowMin", "-1", 3, 3,
                  "Error value must be in the range 0 to 23 - press any key to resume"},
        // A stored value outside the range is offered as it is: Enter on it
        // is refused like a typed one, and Escape keeps it.
        FieldCase{"StoredOutsideRangeIsKept", "", 99, 99,
                  "Error value must be in the range 0 to 23 - press any key to resume"},
        FieldCase{"StoredOutsideRangeTypedOver", "5", 99, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// What a number field takes as it is typed: digits, a sign first, for reals
// one point. Anything else beeps and leaves the field as it was (the first
// key typed replaces the old text only when the field takes it).
struct TypingCase {
  const char* name;
  bool real;
  const char* typed;  // then Enter
  const char* shown;  // the field's text before Enter
  int beeps;
};

class NumberTypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(NumberTypingTest, TakesOnlyWhatTheTypeAllows) {
  const TypingCase& c = GetParam();
  TestRig rig;
  rig.console.Type(c.typed).Key(keys::kEnter).Key(keys::kEscape);
  if (c.real) {
    double miles = 7;
    ReadRealField(rig.ctx, {28, 13}, 6, "Miles ", FrameStyle::kBlank, miles, -99999, 99999);
  } else {
    int hours = 7;
    ReadIntegerField(rig.ctx, {28, 13}, 6, "Hours ", FrameStyle::kBlank, hours, -99999, 99999);
  }
  const CellScreen& beforeEnter = rig.console.screensAtEvents.at(std::string(c.typed).size());
  std::string shown = c.shown;
  shown.resize(6, ' ');
  EXPECT_TRUE(CellsAre(beforeEnter, 34, 13, shown)) << test::ScreenDump(beforeEnter);
  EXPECT_EQ(rig.speaker.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTypingTest,
                         ::testing::Values(TypingCase{"Digits", false, "42", "42", 0},
                                           TypingCase{"SignFirst", false, "-42", "-42", 0},
                                           TypingCase{"LettersLeaveTheOldValue", false, "ab", "7",
                                                      2},
                                           TypingCase{"LetterAmongDigits", false, "4x2", "42", 1},
                                           TypingCase{"SecondSign", false, "a--5", "-5", 2},
                                           TypingCase{"SignAfterDigits", false, "1-", "1", 1},
                                           TypingCase{"PointInInteger", false, "1.", "1", 1},
                                           TypingCase{"SpaceInInteger", false, "1 2", "12", 1},
                                           TypingCase{"OnePoint", true, "1.5", "1.5", 0},
                                           TypingCase{"SecondPoint", true, "1..2", "1.2", 1},
                                           TypingCase{"PointFirst", true, "-.5", "-.5", 0},
                                           TypingCase{"LetterInReal", true, "1e5", "15", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberTypingTest, ASignCannotGoInFrontOfDigits) {
  TestRig rig;
  rig.console.Type("5").Key(keys::kHome).Type("3-").Key(keys::kEnter);
  int hours = 1;
  ReadIntegerField(rig.ctx, {30, 12}, 3, "Hours ", FrameStyle::kSingle, hours, -99, 99);
  EXPECT_EQ(hours, 35);
  EXPECT_EQ(rig.speaker.beeps, 1);
}

TEST(RealFieldTest, RefusalsAndPoint) {
  TestRig rig;
  rig.console.Type(".").Key(keys::kEnter).Key('x');
  rig.console.Type("-5").Key(keys::kEnter).Key('x');
  rig.console.Type(".5").Key(keys::kEnter);
  double miles = 2;
  ReadRealField(rig.ctx, {28, 13}, 5, "Enter the miles ridden ", FrameStyle::kBlank, miles, 0,
                99999);
  EXPECT_DOUBLE_EQ(miles, 0.5);
  std::string invalid = TrimmedRow(rig.console.screensAtEvents.at(2), 14);
  EXPECT_NE(invalid.find("Invalid number - press any key to resume"), std::string::npos);
  std::string range = TrimmedRow(rig.console.screensAtEvents.at(6), 14);
  EXPECT_NE(range.find("Error value must be in the range 0.00 to 99999.00 - press any key "
                       "to resume"),
            std::string::npos)
      << range;
}

TEST(RealFieldTest, EscapeKeepsValue) {
  TestRig rig;
  rig.console.Type("42").Key(keys::kEscape);
  double miles = 12.3;
  EXPECT_EQ(ReadRealField(rig.ctx, {28, 13}, 5, "Enter the miles ridden ", FrameStyle::kBlank,
                          miles, 0, 99999),
            27);
  EXPECT_DOUBLE_EQ(miles, 12.3);
}

// A file written elsewhere may hold more miles than the field takes: the
// field shows the stored value whole while it is open and Escape keeps it.
TEST(RealFieldTest, StoredValueOutsideTheRangeIsShownWholeAndKept) {
  TestRig rig;
  rig.console.Key(keys::kEscape);
  double miles = 123456;
  ReadRealField(rig.ctx, {28, 13}, 5, "Enter the miles ridden ", FrameStyle::kBlank, miles, 0,
                99999);
  EXPECT_EQ(miles, 123456);
  EXPECT_TRUE(CellsAre(rig.console.screensAtEvents.at(0), 51, 13, "123456", 0, 7));
}

TEST(InputFieldTest, EscapeAtRefusalRestoresOldText) {
  TestRig rig;
  rig.console.Type("99").Key(keys::kEnter).Key(keys::kEscape).Key(keys::kEnter);
  int hours = 5;
  ReadIntegerField(rig.ctx, {30, 12}, 2, "How many hours ridden ", FrameStyle::kSingle, hours, 0,
                   23);
  EXPECT_EQ(hours, 5);
  EXPECT_TRUE(CellsAre(rig.ctx.screen, 53, 12, "5 "));
}

TEST(InputFieldTest, RefusalOnBottomRowGoesAbove) {
  TestRig rig;
  rig.console.Type("-").Key(keys::kEnter).Key(keys::kEscape).Key(keys::kEscape);
  int v = 1;
  ReadIntegerField(rig.ctx, {1, 25}, 3, "N ", FrameStyle::kBlank, v, 0, 100);
  EXPECT_NE(TrimmedRow(rig.console.screensAtEvents.at(2), 24).find("Invalid number"),
            std::string::npos);
}

struct RefusalRowCase {
  const char* name;
  int fieldRow;
  FrameStyle frame;
  int messageRow;
};

class RefusalRowTest : public ::testing::TestWithParam<RefusalRowCase> {};

// The message stands on the row right under the field, framed or not, and
// the row comes back as it was after the key.
TEST_P(RefusalRowTest, UnderTheFieldThenPutBack) {
  const RefusalRowCase& c = GetParam();
  TestRig rig;
  rig.console.Type("-").Key(keys::kEnter).Key(keys::kEscape).Key(keys::kEscape);
  int v = 1;
  ReadIntegerField(rig.ctx, {30, c.fieldRow}, 2, "Hours ", c.frame, v, 0, 23);
  const CellScreen& before = rig.console.screensAtEvents.at(1);
  const CellScreen& shown = rig.console.screensAtEvents.at(2);
  const CellScreen& after = rig.console.screensAtEvents.at(3);
  EXPECT_NE(TrimmedRow(shown, c.messageRow).find("Invalid number - press any key to resume"),
            std::string::npos)
      << test::ScreenDump(shown);
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row == c.messageRow) continue;
    EXPECT_EQ(shown.RowText(row), before.RowText(row)) << "row " << row;
  }
  EXPECT_EQ(after.RowText(c.messageRow), before.RowText(c.messageRow));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalRowTest,
    ::testing::Values(RefusalRowCase{"Framed", 12, FrameStyle::kSingle, 13},
                      RefusalRowCase{"Unframed", 13, FrameStyle::kBlank, 14},
                      RefusalRowCase{"FramedNearBottom", 24, FrameStyle::kSingle, 25},
                      RefusalRowCase{"UnframedOnBottomRow", 25, FrameStyle::kBlank, 24}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFieldTest, PromptFrameAndEditing) {
  TestRig rig;
  rig.console.Type("Trek").Key(keys::kBackspace).Type("k bike").Key(keys::kEnter);
  std::string text;
  EXPECT_EQ(ReadTextField(rig.ctx, {23, 13}, 20, "New Selection ", FrameStyle::kSingle, text), 13);
  EXPECT_EQ(text, "Trek bike");
  const CellScreen& s = rig.ctx.screen;
  EXPECT_EQ(s.At(23, 12).ch, 218);
  EXPECT_TRUE(CellsAre(s, 24, 13, "New Selection "));
  EXPECT_TRUE(CellsAre(s, 38, 13, "Trek bike"));
  EXPECT_EQ(s.At(58, 14).ch, 217);
}

TEST(TextFieldTest, AtMostWidthAndEscapeKeepsOld) {
  TestRig rig;
  rig.console.Type("abcdefghijklmnopqrstuvwxyz").Key(keys::kEnter);
  std::string text = "old";
  ReadTextField(rig.ctx, {30, 13}, 20, "", FrameStyle::kSingle, text);
  EXPECT_EQ(text, "abcdefghijklmnopqrst");
  rig.console.Type("new").Key(keys::kEscape);
  ReadTextField(rig.ctx, {30, 13}, 20, "", FrameStyle::kSingle, text);
  EXPECT_EQ(text, "abcdefghijklmnopqrst");
}

// A character the PC set lacks (an emoji, as the terminal reports it) is
// refused as it is typed: a beep, and the text stays as it was, even where
// the first key would have cleared it. Number fields refuse it the same way.
TEST(TextFieldTest, ACharacterThePcSetLacksBeepsAndChangesNothing) {
  TestRig rig;
  rig.console.Key(keys::kNotAPcCharacter).Key(keys::kEnter);
  std::string text = "Road";
  ReadTextField(rig.ctx, {30, 13}, 20, "", FrameStyle::kSingle, text);
  EXPECT_EQ(text, "Road");
  EXPECT_EQ(rig.speaker.beeps, 1);
  rig.console.Type("Tr").Key(keys::kNotAPcCharacter).Type("ek").Key(keys::kEnter);
  ReadTextField(rig.ctx, {30, 13}, 20, "", FrameStyle::kSingle, text);
  EXPECT_EQ(text, "Trek");
  EXPECT_EQ(rig.speaker.beeps, 2);
  rig.console.Type("1").Key(keys::kNotAPcCharacter).Type("2").Key(keys::kEnter);
  int hours = 0;
  ReadIntegerField(rig.ctx, {30, 12}, 2, "", FrameStyle::kSingle, hours, 0, 23);
  EXPECT_EQ(hours, 12);
  EXPECT_EQ(rig.speaker.beeps, 3);
}

// A letter the PC set lacks, as the terminal sends it, is taken as it is
// typed in the form a name keeps it in (the import's own), so that what the
// field shows is what is stored; what has no PC form is refused with a beep.
struct LackingLetterCase {
  const char* name;
  const char* start;  // the field's text before
  const char* typed;  // UTF-8, then Enter
  int width;
  const char* stored;  // PC bytes
  int beeps;
  friend void PrintTo(const LackingLetterCase& c, std::ostream* os) { *os << c.name; }
};

class TextFieldLetters : public ::testing::TestWithParam<LackingLetterCase> {};

TEST_P(TextFieldLetters, ShowsAndStoresThePcForm) {
  const LackingLetterCase& c = GetParam();
  TestRig rig;
  rig.console.TypeFromTerminal(c.typed);
  const size_t enter = rig.console.Pending();
  rig.console.Key(keys::kEnter);
  std::string text = c.start;
  ReadTextField(rig.ctx, {30, 13}, c.width, "", FrameStyle::kSingle, text);
  EXPECT_EQ(text, c.stored);
  EXPECT_EQ(rig.speaker.beeps, c.beeps);
  // The field showed the stored bytes as Enter was pressed.
  EXPECT_TRUE(CellsAre(rig.console.screensAtEvents.at(enter), 31, 13, c.stored));
}

const LackingLetterCase kLackingLetterCases[] = {
    // Ł and ź are no PC letters, ó is (code 162).
    {"Lodz", "", "\u0141\u00F3d\u017A", 20, "L\242dz", 0},
    {"Krakow", "", "Krak\u00F3w", 20, "Krak\242w", 0},
    // The PC set holds å and æ but no ø.
    {"Koge", "", "K\u00F8ge", 20, "Koge", 0},
    {"Arhus", "", "\u00C5rhus", 20, "\217rhus", 0},
    // ő: the umlaut (code 148) is closer than a plain o.
    {"Gyor", "", "Gy\u0151r", 20, "Gy\224r", 0},
    {"Brasov", "", "Bra\u0219ov", 20, "Brasov", 0},
    {"TwoLetters", "", "\u0152uvre", 20, "OEuvre", 0},
    // The first key typed clears the text, folded or not.
    {"FirstKeyClears", "Road", "\u0142", 20, "l", 0},
    {"Emoji", "", "Tour\U0001F600", 20, "Tour", 1},
    {"EmojiFirstKeepsTheText", "Road", "\U0001F600", 20, "Road", 1},
    // A two-letter form goes in whole or not at all.
    {"TwoLettersDoNotFit", "", "Ab\u0152", 3, "Ab", 1},
    {"FullField", "", "Abc\u0141", 3, "Abc", 1},
};

INSTANTIATE_TEST_SUITE_P(Names, TextFieldLetters, ::testing::ValuesIn(kLackingLetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In a number field the folded letter is refused as any letter is.
TEST(NumberFieldTest, ALetterThePcSetLacksIsRefusedAsTyped) {
  TestRig rig;
  rig.console.Type("1").TypeFromTerminal("\u0141").Type("2").Key(keys::kEnter);
  int hours = 0;
  ReadIntegerField(rig.ctx, {30, 12}, 2, "", FrameStyle::kSingle, hours, 0, 23);
  EXPECT_EQ(hours, 12);
  EXPECT_EQ(rig.speaker.beeps, 1);
}

}  // namespace
}  // namespace spokepad
