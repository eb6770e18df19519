/*
 * Translates curses key codes, typed characters and mouse reports into the program's own key codes
 * and events. The functions share no state, and input without a counterpart gives nullopt. KEY_
 * codes and code points overlap in value, so the caller must choose the function by what curses
 * reported.
 */
#include "linux/terminal_keys.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/cell_screen.h"
#include "platform/pc_charset.h"

namespace spokepad {

std::optional<KeyCode> KeyOfCursesKey(int cursesKey) {
  // KEY_F(3) gives kF1 + 2; F11 and above reach the default and give nothing.
  if (cursesKey >= KEY_F(1) && cursesKey <= KEY_F(10)) {
    return keys::kF1 + (cursesKey - KEY_F(1));
  }
  switch (cursesKey) {
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return keys::kHome;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return keys::kEnd;
    case KEY_UP:
      return keys::kUp;
    case KEY_DOWN:
      return keys::kDown;
    case KEY_LEFT:
      return keys::kLeft;
    case KEY_RIGHT:
      return keys::kRight;
    case KEY_PPAGE:
    case KEY_A3:
      return keys::kPgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return keys::kPgDn;
    case KEY_IC:
      return keys::kIns;
    case KEY_DC:
      return keys::kDel;
    case KEY_BACKSPACE:
      return keys::kBackspace;
    case KEY_ENTER:
      return keys::kEnter;
    case KEY_BTAB:
      return 128 + 15;  // Shift+Tab: no character, scan code 15
    default:
      return std::nullopt;
  }
}

std::optional<KeyCode> KeyOfTypedCharacter(char32_t ch) {
  // Terminals send DEL (127) or BS (8) for Backspace, CR or LF for Enter.
  if (ch == 127 || ch == 8) return keys::kBackspace;
  if (ch == '\r' || ch == '\n') return keys::kEnter;
  if (ch == 0) return std::nullopt;  // Ctrl+Space: the PC gives no character
  // Must follow the Enter test, or a line feed would pass through here as 10; Escape stays 27 and
  // Tab 9.
  if (ch < 32) return static_cast<KeyCode>(ch);
  std::optional<uint8_t> pc = PcCharOfUnicode(ch);
  if (!pc) return std::nullopt;
  return KeyForPcChar(*pc);
}

std::optional<InputEvent> InputOfMouseReport(unsigned long buttonState, int x, int y) {
  const auto state = static_cast<mmask_t>(buttonState);
  if (state & BUTTON4_PRESSED) return InputEvent::Wheel(true);
  if (state & BUTTON5_PRESSED) return InputEvent::Wheel(false);
  // Curses may merge a quick press and release into one CLICKED report, so either counts.
  if (state & (BUTTON1_PRESSED | BUTTON1_CLICKED)) {
    // Cell 79,24 is the last one accepted and becomes 80,25.
    if (x < 0 || y < 0 || x >= kScreenCols || y >= kScreenRows) return std::nullopt;
    return InputEvent::Click(x + 1, y + 1);
  }
  return std::nullopt;
}

}  // namespace spokepad
