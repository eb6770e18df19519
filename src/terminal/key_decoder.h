// Turns the bytes a terminal sends into keys, clicks and wheel turns, reading
// the escape sequences of the common terminals (xterm in both cursor modes,
// VT220-style ESC [ n ~, rxvt, the Linux console, tmux and screen) whatever
// the terminfo entry lists. Any other complete escape sequence (a late reply
// to a question, a report the program never asked for) is dropped whole, so
// no part of it is ever read as a key.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

namespace spokepad {

class TerminalKeyDecoder {
 public:
  // How long a lone Escape waits for more bytes before it counts as the
  // Escape key, unless ESCDELAY says otherwise: long enough for a key whose
  // bytes a slow link splits (ESC, a pause of some 30 ms, "[B") to arrive
  // whole, short enough that Escape still feels immediate.
  static constexpr int kLoneEscapeMs = 75;
  // How long a started sequence may wait for its next byte before what came
  // of it is dropped (longer when the Escape delay is longer).
  static constexpr int kStalledSequenceMs = 200;

  // `utf8`: characters above 127 come UTF-8 encoded (else one byte each, as
  // Latin-1). `loneEscapeMs`: the Escape delay.
  explicit TerminalKeyDecoder(bool utf8 = true, int loneEscapeMs = kLoneEscapeMs)
      : utf8_(utf8), loneEscapeMs_(loneEscapeMs < 0 ? 0 : loneEscapeMs) {}

  void Feed(std::string_view bytes);
  // The next decoded input, oldest first.
  std::optional<InputEvent> Next();

  // While bytes of an unfinished sequence wait: the time without a further
  // byte after which Expire should be called; -1 when nothing waits.
  int WaitLimitMs() const;
  // The wait is over: a lone Escape becomes the Escape key, an unfinished
  // sequence is dropped.
  void Expire();

 private:
  enum class State {
    Ground,
    Escape,         // ESC seen
    AltEscape,      // ESC ESC seen: the Alt form of whatever follows
    Csi,            // ESC [
    CsiIgnore,      // an over-long or malformed CSI, dropped at its end
    LinuxFunction,  // ESC [ [ : the Linux console's F1-F5
    Ss3,            // ESC O
    String,         // OSC, DCS, APC, PM, SOS: up to the string terminator
    StringEscape,   // ESC inside a string
    MouseX10,       // ESC [ M and three raw bytes
    Utf8,           // inside a multi-byte character
  };

  void Take(uint8_t byte);
  void TakeGround(uint8_t byte);
  void TakeEscape(uint8_t byte);
  void TakeCsi(uint8_t byte);
  void FinishCsi(uint8_t final);
  void FinishSgrMouse(std::string_view numbersText, uint8_t final);
  void FinishCsiNumbers(const std::vector<int>& numbers, uint8_t final);
  void FinishSs3(uint8_t final);
  void FinishMouseX10();
  void TakeUtf8(uint8_t byte);
  void EmitCharacter(char32_t ch);
  void EmitKey(int key);
  void EmitMouse(std::optional<InputEvent> event);
  void Reset();

  bool utf8_;
  int loneEscapeMs_;
  State state_ = State::Ground;
  // An Alt prefix (ESC before a character or sequence): what it makes is
  // dropped.
  bool alt_ = false;
  std::string params_;  // CSI/SS3 parameter and intermediate bytes
  std::string mouse_;   // the raw bytes of an X10 mouse report
  char32_t utf8Char_ = 0;
  int utf8Left_ = 0;
  std::deque<InputEvent> ready_;
};

}  // namespace spokepad
