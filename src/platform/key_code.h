// Keys as the program sees them, in the PC keyboard's numbering.
#pragma once
#include <cstdint>

namespace spokepad {

// Plain characters are their own code (Enter 13, Escape 27, Backspace 8).
// Keys without a character are 128 + the PC scan code (F1 is 187).
// A typed PC character above 127 (an accented letter, say) would collide with
// those, so it is carried as 256 + its PC code; PcCharOfKey undoes that.
using KeyCode = int;

namespace keys {
// Ctrl-C, the key that ends the program wherever it waits for one.
inline constexpr KeyCode kCtrlC = 3;
inline constexpr KeyCode kBackspace = 8;
inline constexpr KeyCode kTab = 9;
inline constexpr KeyCode kEnter = 13;
inline constexpr KeyCode kEscape = 27;
inline constexpr KeyCode kSpace = 32;
inline constexpr KeyCode kF1 = 187;
inline constexpr KeyCode kF2 = 188;
inline constexpr KeyCode kF3 = 189;
inline constexpr KeyCode kF4 = 190;
inline constexpr KeyCode kF5 = 191;
inline constexpr KeyCode kF6 = 192;
inline constexpr KeyCode kF7 = 193;
inline constexpr KeyCode kF8 = 194;
inline constexpr KeyCode kF9 = 195;
inline constexpr KeyCode kF10 = 196;
inline constexpr KeyCode kHome = 199;
inline constexpr KeyCode kUp = 200;
inline constexpr KeyCode kPgUp = 201;
inline constexpr KeyCode kLeft = 203;
inline constexpr KeyCode kRight = 205;
inline constexpr KeyCode kEnd = 207;
inline constexpr KeyCode kDown = 208;
inline constexpr KeyCode kPgDn = 209;
inline constexpr KeyCode kIns = 210;
inline constexpr KeyCode kDel = 211;
// A character typed that the PC set cannot hold (an emoji, a euro sign): no
// key of the PC, so nothing acts on it, but a field can tell the typist so
// with a beep instead of losing the character without a word.
inline constexpr KeyCode kNotAPcCharacter = 512;
}  // namespace keys

// The key code for typing PC character `pc`.
constexpr KeyCode KeyForPcChar(uint8_t pc) {
  return pc < 128 ? pc : 256 + pc;
}

// True when `key` types a printable PC character (not a control or cursor key).
constexpr bool IsPrintableKey(KeyCode key) {
  return (key >= 32 && key < 127) || (key >= 256 + 128 && key <= 256 + 255);
}

// The PC character a printable key types.
constexpr uint8_t PcCharOfKey(KeyCode key) {
  return static_cast<uint8_t>(key >= 256 ? key - 256 : key);
}

// Upper-case letter of a key, or 0 when the key is no ASCII letter.
constexpr char LetterOfKey(KeyCode key) {
  if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
  if (key >= 'A' && key <= 'Z') return static_cast<char>(key);
  return 0;
}

}  // namespace spokepad
