// What the terminal's keys and mouse reports mean to the program. Pure
// functions over the codes curses reports, so they can be checked without a
// terminal.
#pragma once
#include <optional>

#include "platform/input_event.h"
#include "platform/key_code.h"

namespace spokepad {

// A function or cursor key that curses reported (its KEY_ code), or nothing
// for keys the PC keyboard has no code for.
std::optional<KeyCode> KeyOfCursesKey(int cursesKey);

// A typed character (a Unicode code point; control characters included).
// Enter, Backspace and Escape come as 13, 8 and 27 whatever the terminal
// sends for them; a character the PC set lacks gives nothing.
std::optional<KeyCode> KeyOfTypedCharacter(char32_t ch);

// A mouse report (curses button state bits and the 0-based cell): a left
// press inside the 80x25 screen is a click, wheel turns are wheel events.
std::optional<InputEvent> InputOfMouseReport(unsigned long buttonState, int x, int y);

}  // namespace spokepad
