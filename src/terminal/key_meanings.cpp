#include "terminal/key_meanings.h"

#include "platform/cell_screen.h"
#include "platform/pc_charset.h"

namespace spokepad {
namespace {

constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;
constexpr KeyCode kShiftTab = 128 + 15;

// The PC's codes for Ctrl with the cursor and editing keys (scan codes of the
// larger keyboard), or nothing.
std::optional<KeyCode> WithCtrl(KeyCode plain) {
  switch (plain) {
    case keys::kLeft:
      return 128 + 115;
    case keys::kRight:
      return 128 + 116;
    case keys::kEnd:
      return 128 + 117;
    case keys::kPgDn:
      return 128 + 118;
    case keys::kHome:
      return 128 + 119;
    case keys::kPgUp:
      return 128 + 132;
    case keys::kUp:
      return 128 + 141;
    case keys::kDown:
      return 128 + 145;
    case keys::kIns:
      return 128 + 146;
    case keys::kDel:
      return 128 + 147;
    case kF11:
      return 128 + 137;
    case kF12:
      return 128 + 138;
    default:
      if (plain >= keys::kF1 && plain <= keys::kF10) return 128 + 94 + (plain - keys::kF1);
      return std::nullopt;
  }
}

std::optional<KeyCode> WithShift(KeyCode plain) {
  if (plain >= keys::kF1 && plain <= keys::kF10) return 128 + 84 + (plain - keys::kF1);
  if (plain == kF11) return 128 + 135;
  if (plain == kF12) return 128 + 136;
  if (plain == keys::kTab) return kShiftTab;
  return plain;
}

}  // namespace

std::optional<KeyCode> KeyOfTypedCharacter(char32_t ch) {
  // Terminals send DEL (127) or BS (8) for Backspace, CR or LF for Enter.
  if (ch == 127 || ch == 8) return keys::kBackspace;
  if (ch == '\r' || ch == '\n') return keys::kEnter;
  if (ch == 0) return std::nullopt;  // Ctrl+Space: the PC gives no character
  if (ch < 32) return static_cast<KeyCode>(ch);
  // C1 controls are no characters one can type.
  if (ch >= 0x80 && ch < 0xa0) return std::nullopt;
  std::optional<uint8_t> pc = PcCharOfUnicode(ch);
  if (!pc) return keys::kNotAPcCharacter;
  return KeyForPcChar(*pc);
}

std::optional<KeyCode> KeyWithModifiers(KeyCode plain, int modifierParameter) {
  const int bits = modifierParameter - 1;
  if (bits < 0 || bits > 15) return std::nullopt;
  if (bits & (kAlt | kMeta)) return std::nullopt;
  if (bits & kCtrl) return WithCtrl(plain);
  if (bits & kShift) return WithShift(plain);
  return plain;
}

std::optional<InputEvent> InputOfMouseButton(int button, int col, int row, bool press) {
  if (!press || button < 0) return std::nullopt;
  constexpr int kModifiers = 4 | 8 | 16;
  const int plain = button & ~kModifiers;
  if (plain == 64) return InputEvent::Wheel(true);
  if (plain == 65) return InputEvent::Wheel(false);
  if (plain != 0) return std::nullopt;  // other buttons, motion, releases
  if (!CellScreen::InRange(col, row)) return std::nullopt;
  return InputEvent::Click(col, row);
}

}  // namespace spokepad
