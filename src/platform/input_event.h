// What the console delivers: keys, mouse actions and size changes.
#pragma once
#include "platform/key_code.h"

namespace spokepad {

struct InputEvent {
  enum class Kind { Key, MouseClick, WheelUp, WheelDown, Resize };
  Kind kind = Kind::Key;
  KeyCode key = 0;  // for Kind::Key
  int col = 0;      // for mouse events: 1-based screen cell
  int row = 0;
  // For keys::kNotAPcCharacter: the character typed, so that a name field
  // can keep a letter the set lacks in its PC form; 0 when not known.
  char32_t typed = 0;

  static InputEvent Key(KeyCode k) { return {Kind::Key, k, 0, 0}; }
  static InputEvent NotAPcCharacter(char32_t ch) {
    return {Kind::Key, keys::kNotAPcCharacter, 0, 0, ch};
  }
  static InputEvent Click(int col, int row) { return {Kind::MouseClick, 0, col, row}; }
  static InputEvent Wheel(bool up) { return {up ? Kind::WheelUp : Kind::WheelDown, 0, 0, 0}; }
  static InputEvent Resized() { return {Kind::Resize, 0, 0, 0}; }
  bool IsKey() const { return kind == Kind::Key; }
};

}  // namespace spokepad
