/*
 * Holds the program's key tables against PC codes written out here by hand. Each row of
 * KeySequenceTable is turned back into the bytes a terminal sends, run through the real decoder
 * and compared with kPlainKeyOfSequence; rows that can carry a modifier are run again with Shift,
 * Ctrl and Alt and compared with kPcCombinations. The tables are checked in both directions, so a
 * sequence or combination added to the program has to be added here too.
 */
#include "terminal/key_sequences.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "terminal/key_decoder.h"
#include "terminal/key_meanings.h"

namespace spokepad {
namespace {

// The PC's codes, written out: 128 + the scan code for the keys without a
// character (F1 187 ... F10 196, Home 199, Up 200, PgUp 201, Left 203,
// Right 205, End 207, Down 208, PgDn 209, Ins 210, Del 211), the character
// for the keypad. Each sequence as the terminal sends it, its key alone.
const std::map<std::string, KeyCode> kPlainKeyOfSequence{
    {"\x1b[A", 200},
    {"\x1b[B", 208},
    {"\x1b[C", 205},
    {"\x1b[D", 203},
    {"\x1b[H", 199},
    {"\x1b[F", 207},
    {"\x1b[P", 187},
    {"\x1b[Q", 188},
    {"\x1b[R", 189},
    {"\x1b[S", 190},
    {"\x1bOA", 200},
    {"\x1bOB", 208},
    {"\x1bOC", 205},
    {"\x1bOD", 203},
    {"\x1bOH", 199},
    {"\x1bOF", 207},
    {"\x1bOP", 187},
    {"\x1bOQ", 188},
    {"\x1bOR", 189},
    {"\x1bOS", 190},
    {"\x1b[1~", 199},
    {"\x1b[2~", 210},
    {"\x1b[3~", 211},
    {"\x1b[4~", 207},
    {"\x1b[5~", 201},
    {"\x1b[6~", 209},
    {"\x1b[7~", 199},
    {"\x1b[8~", 207},
    {"\x1b[11~", 187},
    {"\x1b[12~", 188},
    {"\x1b[13~", 189},
    {"\x1b[14~", 190},
    {"\x1b[15~", 191},
    {"\x1b[17~", 192},
    {"\x1b[18~", 193},
    {"\x1b[19~", 194},
    {"\x1b[20~", 195},
    {"\x1b[21~", 196},
    {"\x1b[23~", 261},
    {"\x1b[24~", 262},
    // Shift+Tab; rxvt's Shift (the plain cursor key, as on the PC) and Ctrl
    // with the cursor keys.
    {"\x1b[Z", 143},
    {"\x1b[a", 200},
    {"\x1b[b", 208},
    {"\x1b[c", 205},
    {"\x1b[d", 203},
    {"\x1bOa", 269},
    {"\x1bOb", 273},
    {"\x1bOc", 244},
    {"\x1bOd", 243},
    // The keypad in application mode.
    {"\x1bOM", 13},
    {"\x1bOX", '='},
    {"\x1bOj", '*'},
    {"\x1bOk", '+'},
    {"\x1bOl", ','},
    {"\x1bOm", '-'},
    {"\x1bOn", '.'},
    {"\x1bOo", '/'},
    {"\x1bOp", '0'},
    {"\x1bOq", '1'},
    {"\x1bOr", '2'},
    {"\x1bOs", '3'},
    {"\x1bOt", '4'},
    {"\x1bOu", '5'},
    {"\x1bOv", '6'},
    {"\x1bOw", '7'},
    {"\x1bOx", '8'},
    {"\x1bOy", '9'},
};

// Shift and Ctrl with a key: the PC's codes (128 + scan code), nothing where
// the PC has none.
struct Combination {
  // The defaulted comparison gives the order std::set needs and compares whole rows, so one wrong
  // code makes a row differ.
  KeyCode plain, withShift;
  std::optional<KeyCode> withCtrl;
  auto operator<=>(const Combination&) const = default;
};
// Shift leaves the cursor keys as they are, so their first two codes agree. The function keys have
// codes of their own: F1 is 187, with Shift 128 + 84 = 212, with Ctrl 128 + 94 = 222. Tab has no
// Ctrl code. Each plain code appears in one row only, which the search by plain code below relies
// on.
const std::set<Combination> kPcCombinations{
    {203, 203, 243}, {205, 205, 244}, {207, 207, 245},        {209, 209, 246}, {199, 199, 247},
    {201, 201, 260}, {200, 200, 269}, {208, 208, 273},        {210, 210, 274}, {211, 211, 275},
    {187, 212, 222}, {188, 213, 223}, {189, 214, 224},        {190, 215, 225}, {191, 216, 226},
    {192, 217, 227}, {193, 218, 228}, {194, 219, 229},        {195, 220, 230}, {196, 221, 231},
    {261, 263, 265}, {262, 264, 266}, {9, 143, std::nullopt},
};

// The numbers go between the introducer and the final byte: \"5;5\" in the row for Page Up gives
// ESC [ 5 ; 5 ~.
std::string BytesOf(const KeySequence& sequence, const std::string& numbers) {
  std::string bytes = sequence.introducer == SequenceIntroducer::kCsi ? "\x1b[" : "\x1bO";
  return bytes + numbers + sequence.final;
}

// A number of 0 marks a sequence sent without one, such as ESC [ A, so nothing is written for it.
std::string NumbersOf(const KeySequence& sequence) {
  return sequence.number > 0 ? std::to_string(sequence.number) : "";
}

std::vector<KeyCode> KeysDecodedFrom(const std::string& bytes) {
  TerminalKeyDecoder decoder;
  decoder.Feed(bytes);
  if (decoder.WaitLimitMs() >= 0) decoder.Expire();
  std::vector<KeyCode> decoded;
  while (std::optional<InputEvent> event = decoder.Next()) {
    // Anything but a key becomes -1, so a stray mouse or wheel event makes the comparison fail and
    // does not go unseen.
    decoded.push_back(event->IsKey() ? event->key : -1);
  }
  return decoded;
}

TEST(KeySequenceTable, EverySequenceDecodesToThePcCodeOfItsKey) {
  std::set<std::string> inTable;
  for (const KeySequence& sequence : KeySequenceTable()) {
    const std::string bytes = BytesOf(sequence, NumbersOf(sequence));
    // The messages leave out the first byte, the ESC, because a terminal showing them would act on
    // it.
    EXPECT_TRUE(inTable.insert(bytes).second) << "twice in the table: " << bytes.substr(1);
    const auto expected = kPlainKeyOfSequence.find(bytes);
    // Has to end the test when the sequence is unknown, since the next line reads through the
    // iterator.
    ASSERT_NE(expected, kPlainKeyOfSequence.end()) << "no PC code known for " << bytes.substr(1);
    EXPECT_EQ(KeysDecodedFrom(bytes), std::vector<KeyCode>{expected->second}) << bytes.substr(1);
  }
  // The other direction: a sequence listed here but gone from the program's table would not be
  // noticed by the loop above.
  for (const auto& [bytes, key] : kPlainKeyOfSequence) {
    EXPECT_TRUE(inTable.contains(bytes)) << "missing from the table: " << bytes.substr(1);
  }
}

TEST(KeySequenceTable, ShiftAndCtrlInTheModifierParameterGiveThePcCombinations) {
  for (const KeySequence& sequence : KeySequenceTable()) {
    // Such a row already stands for a key with its modifier, so no modifier number is added to it.
    if (sequence.impliedModifiers) continue;
    std::string prefix;
    // The prefix is what comes before the modifier number. A numbered key keeps its number, as in
    // ESC [ 5 ; 5 ~, a key without one gets a 1, as in ESC [ 1 ; 5 A, and the old xterm form has
    // the modifier alone, as in ESC O 5 A. Rows of another kind are skipped.
    if (sequence.numbers == SequenceNumbers::kKeyNumber)
      prefix = NumbersOf(sequence) + ";";
    else if (sequence.numbers == SequenceNumbers::kXtermModifier)
      prefix = "1;";
    else if (sequence.numbers == SequenceNumbers::kLastIsModifier)
      prefix = "";
    else
      continue;
    // The bytes without a modifier lead to the plain code, and that leads to the row of
    // combinations.
    const KeyCode plain = kPlainKeyOfSequence.at(BytesOf(sequence, NumbersOf(sequence)));
    const auto combination =
        std::find_if(kPcCombinations.begin(), kPcCombinations.end(),
                     [plain](const Combination& c) { return c.plain == plain; });
    ASSERT_NE(combination, kPcCombinations.end()) << plain;
    const std::string shifted = BytesOf(sequence, prefix + "2");
    const std::string ctrl = BytesOf(sequence, prefix + "5");
    const std::string alt = BytesOf(sequence, prefix + "3");
    EXPECT_EQ(KeysDecodedFrom(shifted), std::vector<KeyCode>{combination->withShift})
        << shifted.substr(1);
    // A key without a Ctrl code, such as Tab, must give no event at all, not its plain code.
    EXPECT_EQ(KeysDecodedFrom(ctrl), combination->withCtrl
                                         ? std::vector<KeyCode>{*combination->withCtrl}
                                         : std::vector<KeyCode>{})
        << ctrl.substr(1);
    EXPECT_TRUE(KeysDecodedFrom(alt).empty()) << alt.substr(1);
  }
}

TEST(PcKeyCombinationTable, HoldsThePcScanCodes) {
  std::set<Combination> inTable;
  for (const PcKeyCombinations& c : PcKeyCombinationTable()) {
    inTable.insert({c.plain, c.withShift, c.withCtrl});
  }
  // Compared as sets, so the order of the rows in the program's table does not matter.
  EXPECT_EQ(inTable, kPcCombinations);
}

TEST(KeyOfSequence, RxvtMarksStandForTheModifiersOfTheNumberedKeys) {
  // In place of the closing ~ rxvt sends ^ for Ctrl, $ for Shift and @ for both. So 5^ is
  // Ctrl+Page Up, 128 + 132 = 260, and 11$ is Shift+F1, 212.
  const std::vector<std::tuple<std::string, std::vector<KeyCode>>> cases{
      {"\x1b[5^", {260}},   // Ctrl
      {"\x1b[11$", {212}},  // Shift
      {"\x1b[11@", {222}},  // Ctrl+Shift: the PC's Ctrl code
      {"\x1b[9^", {}},      // no key has the number
      {"\x1b[^", {}},       // no number at all
  };
  for (const auto& [bytes, keys] : cases)
    EXPECT_EQ(KeysDecodedFrom(bytes), keys) << bytes.substr(1);
}

}  // namespace
}  // namespace spokepad
