/*
 * Turns a finished escape sequence into a PC key code by looking it up in one constant table.
 * KeyOfSequence first rewrites rxvt's modifier endings to the common ~ form, FindSequence then
 * picks the row by introducer, final byte and number, and ModifierParameter judges whether the
 * numbers suit that row. The modifiers that result go to KeyWithModifiers, which chooses the code.
 * A step that fails ends the lookup with nothing, and no state is kept between calls.
 */
#include "terminal/key_sequences.h"

#include <algorithm>
#include <array>

namespace spokepad {
namespace {

using enum SequenceIntroducer;
using enum SequenceNumbers;

// An empty implied modifier sends KeyOfSequence to the modifier parameter; the keypad rows, which
// take no numbers, get 1 there and so no modifiers.
constexpr std::optional<KeyModifiers> kFromParameter = std::nullopt;

// A row is found by introducer, final and number together and the first match wins, so a second
// row with the same three would never be reached. Rows other than ESC [ n ~ must hold number 0,
// because the lookup passes 0 for them whatever numbers came.
constexpr std::array kSequences{
    // Cursor keys, Home, End and F1-F4: xterm's normal and application modes
    // (ESC [ and ESC O with the same finals), the modified forms of both.
    KeySequence{kCsi, 'A', 0, kXtermModifier, keys::kUp, kFromParameter},
    KeySequence{kCsi, 'B', 0, kXtermModifier, keys::kDown, kFromParameter},
    KeySequence{kCsi, 'C', 0, kXtermModifier, keys::kRight, kFromParameter},
    KeySequence{kCsi, 'D', 0, kXtermModifier, keys::kLeft, kFromParameter},
    KeySequence{kCsi, 'H', 0, kXtermModifier, keys::kHome, kFromParameter},
    KeySequence{kCsi, 'F', 0, kXtermModifier, keys::kEnd, kFromParameter},
    KeySequence{kCsi, 'P', 0, kXtermModifier, keys::kF1, kFromParameter},
    KeySequence{kCsi, 'Q', 0, kXtermModifier, keys::kF1 + 1, kFromParameter},
    KeySequence{kCsi, 'R', 0, kXtermModifier, keys::kF1 + 2, kFromParameter},
    KeySequence{kCsi, 'S', 0, kXtermModifier, keys::kF1 + 3, kFromParameter},
    KeySequence{kSs3, 'A', 0, kLastIsModifier, keys::kUp, kFromParameter},
    KeySequence{kSs3, 'B', 0, kLastIsModifier, keys::kDown, kFromParameter},
    KeySequence{kSs3, 'C', 0, kLastIsModifier, keys::kRight, kFromParameter},
    KeySequence{kSs3, 'D', 0, kLastIsModifier, keys::kLeft, kFromParameter},
    KeySequence{kSs3, 'H', 0, kLastIsModifier, keys::kHome, kFromParameter},
    KeySequence{kSs3, 'F', 0, kLastIsModifier, keys::kEnd, kFromParameter},
    KeySequence{kSs3, 'P', 0, kLastIsModifier, keys::kF1, kFromParameter},
    KeySequence{kSs3, 'Q', 0, kLastIsModifier, keys::kF1 + 1, kFromParameter},
    KeySequence{kSs3, 'R', 0, kLastIsModifier, keys::kF1 + 2, kFromParameter},
    KeySequence{kSs3, 'S', 0, kLastIsModifier, keys::kF1 + 3, kFromParameter},
    // ESC [ n ~ (VT220, xterm, rxvt, the Linux console).
    KeySequence{kCsi, '~', 1, kKeyNumber, keys::kHome, kFromParameter},
    KeySequence{kCsi, '~', 2, kKeyNumber, keys::kIns, kFromParameter},
    KeySequence{kCsi, '~', 3, kKeyNumber, keys::kDel, kFromParameter},
    KeySequence{kCsi, '~', 4, kKeyNumber, keys::kEnd, kFromParameter},
    KeySequence{kCsi, '~', 5, kKeyNumber, keys::kPgUp, kFromParameter},
    KeySequence{kCsi, '~', 6, kKeyNumber, keys::kPgDn, kFromParameter},
    KeySequence{kCsi, '~', 7, kKeyNumber, keys::kHome, kFromParameter},
    KeySequence{kCsi, '~', 8, kKeyNumber, keys::kEnd, kFromParameter},
    KeySequence{kCsi, '~', 11, kKeyNumber, keys::kF1, kFromParameter},
    KeySequence{kCsi, '~', 12, kKeyNumber, keys::kF1 + 1, kFromParameter},
    KeySequence{kCsi, '~', 13, kKeyNumber, keys::kF1 + 2, kFromParameter},
    KeySequence{kCsi, '~', 14, kKeyNumber, keys::kF1 + 3, kFromParameter},
    KeySequence{kCsi, '~', 15, kKeyNumber, keys::kF1 + 4, kFromParameter},
    KeySequence{kCsi, '~', 17, kKeyNumber, keys::kF6, kFromParameter},
    KeySequence{kCsi, '~', 18, kKeyNumber, keys::kF6 + 1, kFromParameter},
    KeySequence{kCsi, '~', 19, kKeyNumber, keys::kF6 + 2, kFromParameter},
    KeySequence{kCsi, '~', 20, kKeyNumber, keys::kF6 + 3, kFromParameter},
    KeySequence{kCsi, '~', 21, kKeyNumber, keys::kF10, kFromParameter},
    KeySequence{kCsi, '~', 23, kKeyNumber, kF11, kFromParameter},
    KeySequence{kCsi, '~', 24, kKeyNumber, kF12, kFromParameter},
    // Shift+Tab.
    KeySequence{kCsi, 'Z', 0, kAtMostOne, keys::kTab, kShiftHeld},
    // rxvt's Shift (ESC [ a) and Ctrl (ESC O a) with the cursor keys.
    KeySequence{kCsi, 'a', 0, kNone, keys::kUp, kShiftHeld},
    KeySequence{kCsi, 'b', 0, kNone, keys::kDown, kShiftHeld},
    KeySequence{kCsi, 'c', 0, kNone, keys::kRight, kShiftHeld},
    KeySequence{kCsi, 'd', 0, kNone, keys::kLeft, kShiftHeld},
    KeySequence{kSs3, 'a', 0, kIgnored, keys::kUp, kCtrlHeld},
    KeySequence{kSs3, 'b', 0, kIgnored, keys::kDown, kCtrlHeld},
    KeySequence{kSs3, 'c', 0, kIgnored, keys::kRight, kCtrlHeld},
    KeySequence{kSs3, 'd', 0, kIgnored, keys::kLeft, kCtrlHeld},
    // The keypad in application mode types what its keys show.
    KeySequence{kSs3, 'M', 0, kNone, keys::kEnter, kFromParameter},
    KeySequence{kSs3, 'X', 0, kNone, '=', kFromParameter},
    KeySequence{kSs3, 'j', 0, kNone, '*', kFromParameter},
    KeySequence{kSs3, 'k', 0, kNone, '+', kFromParameter},
    KeySequence{kSs3, 'l', 0, kNone, ',', kFromParameter},
    KeySequence{kSs3, 'm', 0, kNone, '-', kFromParameter},
    KeySequence{kSs3, 'n', 0, kNone, '.', kFromParameter},
    KeySequence{kSs3, 'o', 0, kNone, '/', kFromParameter},
    KeySequence{kSs3, 'p', 0, kNone, '0', kFromParameter},
    KeySequence{kSs3, 'q', 0, kNone, '1', kFromParameter},
    KeySequence{kSs3, 'r', 0, kNone, '2', kFromParameter},
    KeySequence{kSs3, 's', 0, kNone, '3', kFromParameter},
    KeySequence{kSs3, 't', 0, kNone, '4', kFromParameter},
    KeySequence{kSs3, 'u', 0, kNone, '5', kFromParameter},
    KeySequence{kSs3, 'v', 0, kNone, '6', kFromParameter},
    KeySequence{kSs3, 'w', 0, kNone, '7', kFromParameter},
    KeySequence{kSs3, 'x', 0, kNone, '8', kFromParameter},
    KeySequence{kSs3, 'y', 0, kNone, '9', kFromParameter},
};

// rxvt ends an ESC [ n form in ^ for Ctrl, $ for Shift and @ for both, where
// other terminals put ~ and a modifier parameter.
std::optional<KeyModifiers> RxvtModifierMark(uint8_t final) {
  switch (final) {
    case '^':
      return kCtrlHeld;
    case '$':
      return kShiftHeld;
    case '@':
      return kCtrlShiftHeld;
    default:
      return std::nullopt;
  }
}

// The modifier parameter the numbers carry in this form, 1 (none) where they
// carry none; nothing when the form takes no such numbers.
std::optional<int> ModifierParameter(SequenceNumbers form, std::span<const int> numbers) {
  // Works on the form of the row already found. The result is not range-checked here:
  // ModifiersOfParameter does that later.
  switch (form) {
    case kKeyNumber:
      if (numbers.empty()) return std::nullopt;
      // "3;5" gives 5 and "3" gives 1; numbers after the second are ignored.
      return numbers.size() >= 2 ? numbers[1] : 1;
    case kXtermModifier:
      if (numbers.empty()) return 1;
      // The first number may be 1 or 0, the latter being how an empty one is read, so "1;5" and
      // ";5" both give 5. A cursor position report such as "24;80" before R is refused here
      // instead of becoming F3.
      if (numbers.size() == 2 && numbers[0] <= 1) return numbers[1];
      return std::nullopt;
    case kAtMostOne:
      if (numbers.size() <= 1) return 1;
      return std::nullopt;
    case kNone:
      if (numbers.empty()) return 1;
      return std::nullopt;
    case kLastIsModifier:
      // Both "5" and "1;5" give 5.
      return numbers.empty() ? 1 : numbers.back();
    case kIgnored:
      // The rows of this form imply their modifiers, so this value only says that the numbers are
      // acceptable.
      return 1;
  }
  return std::nullopt;
}

// Gives a pointer into the constant table, valid for the whole run, or null when no row matches.
const KeySequence* FindSequence(SequenceIntroducer introducer, uint8_t final, int number) {
  const auto* found =
      std::find_if(kSequences.begin(), kSequences.end(), [&](const KeySequence& sequence) {
        // The cast keeps the comparison right where char is signed: a final above 127 would
        // otherwise be negative and never equal the unsigned byte.
        return sequence.introducer == introducer && static_cast<uint8_t>(sequence.final) == final &&
               sequence.number == number;
      });
  return found == kSequences.end() ? nullptr : found;
}

}  // namespace

std::span<const KeySequence> KeySequenceTable() {
  return kSequences;
}

std::optional<KeyCode> KeyOfSequence(SequenceIntroducer introducer, uint8_t final,
                                     std::span<const int> numbers) {
  // Only ESC [ forms are checked for a mark, and it must be read before the final byte is
  // overwritten below. ESC [ 3 ^ becomes ESC [ 3 ~ with Ctrl remembered, so it finds the Del row
  // and ends as 128 + 147.
  const std::optional<KeyModifiers> mark =
      introducer == kCsi ? RxvtModifierMark(final) : std::nullopt;
  if (mark) final = '~';
  const bool numbered = introducer == kCsi && final == '~';
  // Guards numbers[0] below; ESC [ ^ without a number stops here too, its final being ~ by now.
  if (numbered && numbers.empty()) return std::nullopt;
  const KeySequence* sequence = FindSequence(introducer, final, numbered ? numbers[0] : 0);
  if (!sequence) return std::nullopt;
  // Checked even when a mark or implied modifiers will replace the value, so that numbers the form
  // does not take still make the sequence no key.
  const std::optional<int> parameter = ModifierParameter(sequence->numbers, numbers);
  if (!parameter) return std::nullopt;
  // A mark comes first, then the row's implied modifiers, and the parameter counts only when both
  // are absent: ESC [ 3 ; 5 $ is Shift, not Ctrl.
  std::optional<KeyModifiers> modifiers = mark ? mark : sequence->impliedModifiers;
  if (!modifiers) modifiers = ModifiersOfParameter(*parameter);
  // A parameter outside 1 to 16 gives no key rather than the plain one.
  if (!modifiers) return std::nullopt;
  // ESC [ 1 ; 5 A arrives here as Up with Ctrl and gives 128 + 141; with parameter 3, which is
  // Alt, it gives nothing.
  return KeyWithModifiers(sequence->key, *modifiers);
}

}  // namespace spokepad
