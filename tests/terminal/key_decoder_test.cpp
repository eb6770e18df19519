/*
 * Feeds raw terminal bytes to TerminalKeyDecoder and compares the events it gives, written out as
 * short strings, with lists set by hand. Drain empties the decoder through Describe, and DecodeAll
 * also plays the terminal going quiet by calling Expire. The table cases run twice, in one piece
 * and byte by byte, so a result cannot depend on where a read happens to cut the input. The tests
 * at the end call Feed, Expire and WaitLimitMs step by step to check waiting, input cut in two and
 * a terminal without UTF-8.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "terminal/key_meanings.h"

namespace spokepad {
namespace {

// Decoded input written out: a key as its code, "click C,R", "up", "down".
std::string Describe(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Key: {
      std::string text = std::to_string(event.key);
      // A character the PC set lacks goes with its key, named as U+hex.
      if (event.typed != 0) {
        // Room for \" U+\", up to eight hex digits of a 32-bit value and the closing zero, 12
        // bytes in all. Shorter codes are padded to four digits: 0x141 gives U+0141, 0x1F600 gives
        // U+1F600.
        char code[16];
        std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(event.typed));
        text += code;
      }
      return text;
    }
    case InputEvent::Kind::MouseClick:
      return "click " + std::to_string(event.col) + "," + std::to_string(event.row);
    case InputEvent::Kind::WheelUp:
      return "up";
    case InputEvent::Kind::WheelDown:
      return "down";
    case InputEvent::Kind::Resize:
      return "resize";
  }
  // Reached only by a kind not listed above. The switch has no default label, so a compiler that
  // checks enum switches can point out a new kind.
  return "?";
}

// Takes events until Next has none. An empty result can also mean that the decoder still holds the
// start of a sequence and waits for the rest.
std::vector<std::string> Drain(TerminalKeyDecoder& decoder) {
  std::vector<std::string> out;
  while (std::optional<InputEvent> event = decoder.Next()) out.push_back(Describe(*event));
  return out;
}

// Everything the bytes give once the terminal has gone quiet.
std::vector<std::string> DecodeAll(std::string_view bytes) {
  TerminalKeyDecoder decoder;
  decoder.Feed(bytes);
  // A limit below 0 means that nothing is pending. Otherwise Expire stands for the time running
  // out, so no test has to sleep.
  if (decoder.WaitLimitMs() >= 0) decoder.Expire();
  return Drain(decoder);
}

// An empty list of events means that the bytes must be swallowed without giving anything.
struct SequenceCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> events;
};

// GoogleTest takes only letters, digits and underscores in these names, while the cases use spaces
// and other signs, so the name goes through CaseName.
std::string SequenceCaseName(const ::testing::TestParamInfo<SequenceCase>& info) {
  return test::CaseName(info.param.name, info.index);
}

class TerminalSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TerminalSequence, DecodesToItsKeysAndNothingElse) {
  EXPECT_EQ(DecodeAll(GetParam().bytes), GetParam().events) << GetParam().name;
}

// Drains after each byte, so an event given too early would show up in the list. Expire comes only
// after the last byte: called sooner, it would turn the ESC that opens a sequence into the Escape
// key.
TEST_P(TerminalSequence, DecodesTheSameWhenItArrivesByteByByte) {
  TerminalKeyDecoder decoder;
  std::vector<std::string> out;
  for (char c : GetParam().bytes) {
    decoder.Feed(std::string_view(&c, 1));
    for (std::string& e : Drain(decoder)) out.push_back(std::move(e));
  }
  if (decoder.WaitLimitMs() >= 0) decoder.Expire();
  for (std::string& e : Drain(decoder)) out.push_back(std::move(e));
  EXPECT_EQ(out, GetParam().events) << GetParam().name;
}

// The codes as decimal text, the form in which Describe writes a plain key.
const std::string kUp = std::to_string(keys::kUp);
const std::string kDown = std::to_string(keys::kDown);
const std::string kLeft = std::to_string(keys::kLeft);
const std::string kRight = std::to_string(keys::kRight);
const std::string kHome = std::to_string(keys::kHome);
const std::string kEnd = std::to_string(keys::kEnd);
const std::string kPgUp = std::to_string(keys::kPgUp);
const std::string kPgDn = std::to_string(keys::kPgDn);
const std::string kIns = std::to_string(keys::kIns);
const std::string kDel = std::to_string(keys::kDel);
// Good for F1 to F10 only, whose codes follow one another: F(5) is 187 + 4 = 191. F11 and F12 lie
// elsewhere and have their own constants.
std::string F(int n) {
  return std::to_string(keys::kF1 + n - 1);
}

// The number after the semicolon is 1 plus Shift 1, Alt 2 and Ctrl 4, so 2 is Shift, 3 is Alt and
// 5 is Ctrl. Expected codes above 127 are 128 plus the PC scan code: Ctrl+Left is 128 + 115 = 243.
INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalSequence,
    ::testing::Values(
        // Cursor keys in normal and application mode, every terminal.
        SequenceCase{"normal up", "\x1b[A", {kUp}}, SequenceCase{"normal down", "\x1b[B", {kDown}},
        SequenceCase{"normal right", "\x1b[C", {kRight}},
        SequenceCase{"normal left", "\x1b[D", {kLeft}},
        SequenceCase{"application up", "\x1bOA", {kUp}},
        SequenceCase{"application down", "\x1bOB", {kDown}},
        SequenceCase{"application right", "\x1bOC", {kRight}},
        SequenceCase{"application left", "\x1bOD", {kLeft}},
        // Home and End: xterm both modes, VT220/tmux/screen/Linux console, rxvt.
        SequenceCase{"xterm home", "\x1b[H", {kHome}}, SequenceCase{"xterm end", "\x1b[F", {kEnd}},
        SequenceCase{"xterm app home", "\x1bOH", {kHome}},
        SequenceCase{"xterm app end", "\x1bOF", {kEnd}},
        SequenceCase{"vt220 home", "\x1b[1~", {kHome}},
        SequenceCase{"vt220 end", "\x1b[4~", {kEnd}}, SequenceCase{"rxvt home", "\x1b[7~", {kHome}},
        SequenceCase{"rxvt end", "\x1b[8~", {kEnd}}, SequenceCase{"insert", "\x1b[2~", {kIns}},
        SequenceCase{"delete", "\x1b[3~", {kDel}}, SequenceCase{"page up", "\x1b[5~", {kPgUp}},
        SequenceCase{"page down", "\x1b[6~", {kPgDn}},
        // Function keys: xterm, VT220 style, rxvt, the Linux console.
        SequenceCase{"xterm F1", "\x1bOP", {F(1)}}, SequenceCase{"xterm F4", "\x1bOS", {F(4)}},
        SequenceCase{"vt220 F1", "\x1b[11~", {F(1)}}, SequenceCase{"vt220 F5", "\x1b[15~", {F(5)}},
        SequenceCase{"F6", "\x1b[17~", {F(6)}}, SequenceCase{"F10", "\x1b[21~", {F(10)}},
        SequenceCase{"F11", "\x1b[23~", {std::to_string(kF11)}},
        SequenceCase{"F12", "\x1b[24~", {std::to_string(kF12)}},
        SequenceCase{"linux F1", "\x1b[[A", {F(1)}}, SequenceCase{"linux F5", "\x1b[[E", {F(5)}},
        // Modifiers: Shift with cursor keys is the plain key, Ctrl the PC's
        // Ctrl code, Alt nothing.
        SequenceCase{"shift up", "\x1b[1;2A", {kUp}},
        SequenceCase{"ctrl left", "\x1b[1;5D", {"243"}},
        SequenceCase{"ctrl page up", "\x1b[5;5~", {"260"}},
        SequenceCase{"alt down", "\x1b[1;3B", {}}, SequenceCase{"alt end", "\x1b[4;3~", {}},
        SequenceCase{"shift F1", "\x1b[1;2P", {"212"}},
        SequenceCase{"old xterm ctrl up", "\x1bO5A", {"269"}},
        SequenceCase{"rxvt shift up", "\x1b[a", {kUp}},
        SequenceCase{"rxvt ctrl left", "\x1bOd", {"243"}},
        SequenceCase{"rxvt ctrl page down", "\x1b[6^", {"246"}},
        SequenceCase{"rxvt shift delete", "\x1b[3$", {kDel}},
        SequenceCase{"shift tab", "\x1b[Z", {"143"}},
        // The keypad in application mode.
        SequenceCase{"keypad enter", "\x1bOM", {"13"}},
        SequenceCase{"keypad digits", "\x1bOp\x1bOy\x1bOn", {"48", "57", "46"}},
        SequenceCase{"keypad marks", "\x1bOk\x1bOm", {"43", "45"}}),
    SequenceCaseName);

// Characters above 127 in the PC set come as 256 plus their PC code, so é, code 130, is 386. Those
// outside the set come as 512 with the character beside it. An ESC directly followed by a key
// means Alt, and both are dropped. A UTF-8 lead byte without its continuation is dropped too, but
// the byte after it is read normally. Some literals are split because a following a, b or d would
// be taken as another digit of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    TypedAndEscape, TerminalSequence,
    ::testing::Values(SequenceCase{"letters", "aZ", {"97", "90"}},
                      SequenceCase{"enter and backspace", "\r\x7f\b", {"13", "8", "8"}},
                      SequenceCase{"utf-8 letter", "\xc3\xa9", {std::to_string(256 + 130)}},
                      SequenceCase{"lone escape", "\x1b", {"27"}},
                      SequenceCase{"escape then key in the same read is Alt+key", "\x1bx", {}},
                      SequenceCase{"alt with a utf-8 letter", "\x1b\xc3\xa9z", {"122"}},
                      // Letters the PC set lacks come with the character,
                      // so that a name field can keep them in their PC form.
                      SequenceCase{"letters the pc set lacks",
                                   "\xc5\x81\xc3\xb3"
                                   "d\xc5\xba",
                                   {"512 U+0141", std::to_string(256 + 162), "100", "512 U+017A"}},
                      SequenceCase{"an emoji", "\xf0\x9f\x98\x80", {"512 U+1F600"}},
                      SequenceCase{"alt with a letter the pc set lacks", "\x1b\xc5\x82z", {"122"}},
                      SequenceCase{"alt escape", "\x1b\x1b", {}},
                      SequenceCase{"alt with a cursor key", "\x1b\x1b[A", {}},
                      SequenceCase{"alt enter", "\x1b\r", {}},
                      SequenceCase{"keys after an alt key", "\x1bqa", {"97"}},
                      SequenceCase{"cut-short utf-8",
                                   "\xc3"
                                   "a",
                                   {"97"}},
                      SequenceCase{"stray continuation byte",
                                   "\xa9"
                                   "b",
                                   {"98"}},
                      SequenceCase{"escape ends an unfinished sequence", "\x1b[1\x1b[B", {kDown}}),
    SequenceCaseName);

// Answers to queries arrive on the same input as keys and must not turn into typing. The letter
// after some of them shows that the decoder reads keys again once the reply has ended, be it by
// BEL, by ESC and a backslash, or cut off by CAN. The twenty nines do not fit in 64 bits, so they
// check that a number too large does not wrap round to that of a key.
INSTANTIATE_TEST_SUITE_P(
    RepliesAndReports, TerminalSequence,
    ::testing::Values(
        SequenceCase{"device attributes", "\x1b[?62;4;22c", {}},
        SequenceCase{"cell size", "\x1b[6;20;10t", {}},
        SequenceCase{"sixel geometry", "\x1b[?2;0;1000;1000S", {}},
        SequenceCase{"cursor position", "\x1b[24;80R", {}},
        SequenceCase{"kitty answer", "\x1b_Gi=31;OK\x1b\\a", {"97"}},
        SequenceCase{"osc colour answer with BEL", "\x1b]11;rgb:0000/0000/0000\aq", {"113"}},
        SequenceCase{"osc with ST", "\x1b]0;title\x1b\\", {}},
        SequenceCase{"dcs", "\x1bP1$r0m\x1b\\x", {"120"}},
        SequenceCase{"focus in and out", "\x1b[I\x1b[O", {}},
        SequenceCase{"bracketed paste marks", "\x1b[200~a\x1b[201~", {"97"}},
        SequenceCase{"kitty keyboard form", "\x1b[97;5u", {}},
        SequenceCase{"sub-parameters", "\x1b[1:2A", {}},
        SequenceCase{"intermediate byte", "\x1b[1 q", {}},
        SequenceCase{"over-long parameters", "\x1b[" + std::string(200, '1') + "~" + "k", {"107"}},
        SequenceCase{"huge number", "\x1b[99999999999999999999~", {}},
        SequenceCase{"string cut by CAN", "\x1bPabc\x18z", {"122"}}),
    SequenceCaseName);

// The SGR form gives button, column and row in decimal and ends in M for a press, m for a release.
// The X10 form sends each as one byte with 32 added: space is button 0, % (37) is column 5, ' (39)
// is row 7, # (35) is 3, a release, and ` (96) is 64, the wheel turned up. The rxvt form is
// decimal but keeps the 32 on the button.
INSTANTIATE_TEST_SUITE_P(
    Mouse, TerminalSequence,
    ::testing::Values(
        SequenceCase{"sgr press and release", "\x1b[<0;5;7M\x1b[<0;5;7m", {"click 5,7"}},
        SequenceCase{"sgr wheel", "\x1b[<64;1;1M\x1b[<65;90;30M", {"up", "down"}},
        SequenceCase{"sgr right button", "\x1b[<2;5;7M", {}},
        SequenceCase{"sgr outside the screen", "\x1b[<0;81;7M", {}},
        SequenceCase{"x10 press and release", "\x1b[M %'\x1b[M#%'", {"click 5,7"}},
        SequenceCase{"x10 wheel", "\x1b[M`!!", {"up"}},
        SequenceCase{"rxvt decimal", "\x1b[32;5;7M", {"click 5,7"}}),
    SequenceCaseName);

TEST(LoneEscape, WaitsTheShortDelayThenIsEscape) {
  TerminalKeyDecoder decoder;
  decoder.Feed("\x1b");
  // One ESC may be the Escape key or the start of a sequence, so nothing is given until the wait
  // is over.
  EXPECT_TRUE(Drain(decoder).empty());
  EXPECT_EQ(decoder.WaitLimitMs(), TerminalKeyDecoder::kLoneEscapeMs);
  decoder.Expire();
  EXPECT_EQ(Drain(decoder), std::vector<std::string>{"27"});
  // Nothing is pending any more, so the caller has no time limit to keep.
  EXPECT_EQ(decoder.WaitLimitMs(), -1);
}

TEST(StalledSequence, IsDroppedAndWhatFollowsIsReadAfresh) {
  TerminalKeyDecoder decoder;
  decoder.Feed("\x1b[1;");
  EXPECT_EQ(decoder.WaitLimitMs(), TerminalKeyDecoder::kStalledSequenceMs);
  decoder.Expire();
  decoder.Feed("5A");
  // After Expire the decoder has forgotten the start, so 5 and A are typed characters, 53 and 65.
  // Had the start been kept, the whole would have been Ctrl+Up, 269.
  EXPECT_EQ(Drain(decoder), (std::vector<std::string>{"53", "65"}));
}

TEST(StalledString, SwallowsWhatComesUntilItEnds) {
  // A late reply cut in two reads is still dropped whole.
  TerminalKeyDecoder decoder;
  decoder.Feed("\x1b_Gi=31;");
  EXPECT_TRUE(Drain(decoder).empty());
  // Between the reads the decoder has to remember that it is inside a string. Otherwise O and K
  // would come out as typed letters; only the q after the end mark, 113, may.
  decoder.Feed("OK\x1b\\q");
  EXPECT_EQ(Drain(decoder), std::vector<std::string>{"113"});
}

TEST(NonUtf8Terminal, TakesEachHighByteAsALatin1Character) {
  // With false the decoder does not read UTF-8. 0xE9 is then é at once, PC code 130, where in
  // UTF-8 it would open a character of three bytes.
  TerminalKeyDecoder decoder(false);
  decoder.Feed("\xe9");
  EXPECT_EQ(Drain(decoder), std::vector<std::string>{std::to_string(256 + 130)});
}

}  // namespace
}  // namespace spokepad
