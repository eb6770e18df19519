// What the terminal's keys and mouse reports mean to the program: the PC key
// codes of typed characters, of keys with modifiers and of mouse buttons.
// Pure functions, so they can be checked without a terminal.
#pragma once
#include <optional>
#include <span>

#include "platform/input_event.h"
#include "platform/key_code.h"

namespace spokepad {

// F11 and F12 of the PC's larger keyboard.
inline constexpr KeyCode kF11 = 128 + 133;
inline constexpr KeyCode kF12 = 128 + 134;

// A typed character (a Unicode code point; control characters included).
// Enter, Backspace and Escape come as 13, 8 and 27 whatever the terminal
// sends for them; a character the PC set lacks gives nothing.
std::optional<KeyCode> KeyOfTypedCharacter(char32_t ch);

// The modifiers held with a key, as a terminal reports them.
struct KeyModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool meta = false;
  friend constexpr bool operator==(KeyModifiers, KeyModifiers) = default;
};

inline constexpr KeyModifiers kNoModifiers{};
inline constexpr KeyModifiers kShiftHeld{.shift = true};
inline constexpr KeyModifiers kCtrlHeld{.ctrl = true};
inline constexpr KeyModifiers kCtrlShiftHeld{.shift = true, .ctrl = true};

// xterm's modifier parameter (1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8) as the
// modifiers it names; nothing for a number outside 1 to 16.
std::optional<KeyModifiers> ModifiersOfParameter(int modifierParameter);

// What the PC keyboard gives for one cursor, editing, Tab or function key
// alone, with Shift and with Ctrl (128 + its scan codes).
struct PcKeyCombinations {
  KeyCode plain;
  KeyCode withShift;
  std::optional<KeyCode> withCtrl;  // nothing where the PC has no code
};

// Every key the PC gives other codes for with Shift or Ctrl.
std::span<const PcKeyCombinations> PcKeyCombinationTable();

// A cursor, editing, Tab or function key (`plain`, its PC code) pressed with
// `modifiers`: the code the PC keyboard gives for that combination. Shift
// with the cursor keys gives the plain key, as on the PC; a combination the
// PC has no code for, and any with Alt or Meta, gives nothing.
std::optional<KeyCode> KeyWithModifiers(KeyCode plain, KeyModifiers modifiers);
// The same with xterm's modifier parameter, nothing for one out of range.
std::optional<KeyCode> KeyWithModifiers(KeyCode plain, int modifierParameter);

// A mouse report: `button` as xterm numbers it (0 left, 64 and 65 the wheel;
// 4, 8, 16 modifiers; 32 motion), the 1-based cell, and whether it is a
// press. A left press inside the 80x25 screen is a click; wheel turns are
// wheel events wherever they are; anything else is nothing.
std::optional<InputEvent> InputOfMouseButton(int button, int col, int row, bool press);

}  // namespace spokepad
