// The escape sequences that are keys, as one table: which introducer and
// final byte (and for ESC [ n ~ which number) make which PC key, and how the
// sequence's numbers carry its modifiers. The decoder reads a sequence's
// parts and looks the key up here; nothing else knows a sequence.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/key_code.h"
#include "terminal/key_meanings.h"

namespace spokepad {

// What follows ESC: "[" (CSI) or "O" (SS3).
enum class SequenceIntroducer : uint8_t { kCsi, kSs3 };

// Which numbers a sequence may carry before its final byte, and where the
// modifier parameter stands among them.
enum class SequenceNumbers : uint8_t {
  // ESC [ n ~ and ESC [ n ; m ~: the key's number, then the modifier
  // parameter (VT220, xterm, the Linux console, tmux, screen).
  kKeyNumber,
  // None, or xterm's 1 ; m. A lone number is no key: a cursor position
  // report, say.
  kXtermModifier,
  // None, or one that says nothing (ESC [ Z, ESC [ 1 Z).
  kAtMostOne,
  // None at all (rxvt's Shift with cursor keys, the keypad).
  kNone,
  // Any: the last is the modifier parameter. Some terminals send the modifier
  // alone (ESC O 5 A), others as xterm does.
  kLastIsModifier,
  // Any, and none of them counts.
  kIgnored,
};

struct KeySequence {
  SequenceIntroducer introducer;
  char final;
  int number;  // the n of ESC [ n ~; 0 for the other forms
  SequenceNumbers numbers;
  KeyCode key;  // the key alone, as the PC codes it
  // Modifiers the sequence itself stands for (rxvt's lower-case finals), in
  // place of a modifier parameter.
  std::optional<KeyModifiers> impliedModifiers;
};

// Every key sequence the decoder knows.
std::span<const KeySequence> KeySequenceTable();

// The key of a finished sequence: its introducer, final byte and numbers (as
// read from "1;5", empty ones as 0). rxvt's ^, $ and @ end an ESC [ n form
// with Ctrl, Shift or both instead of a modifier parameter. Nothing when the
// sequence is no key or names a combination the PC has no code for.
std::optional<KeyCode> KeyOfSequence(SequenceIntroducer introducer, uint8_t final,
                                     std::span<const int> numbers);

}  // namespace spokepad
