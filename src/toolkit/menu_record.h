// The toolkit's description of a menu.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/key_code.h"
#include "platform/pc_colour.h"

namespace spokepad {

struct ToolkitContext;

struct MenuRecord {
  static constexpr int kMaxEntries = 30;
  // Called with every key before the menu acts on it; may change the key or
  // the end code. Arguments: key, highlighted entry, end code.
  using KeyHook = std::function<void(ToolkitContext&, KeyCode&, int, int&)>;

  std::string title;
  std::string subtitle;
  std::array<std::string, kMaxEntries> entries;
  int16_t entryCount = 0;
  uint8_t entriesPerRow = 1;
  uint8_t hotKeyStyle = 4;  // 4: first capital letter of an entry is its hot letter
  uint8_t left = 0;         // 0: centred
  uint8_t top = 0;          // 0: centred
  uint8_t frameStyle = 5;   // 5: a row of 223 on top, a row of 196 under the headings
  uint8_t brightColour = pc_colour::kWhite;
  uint8_t highlightBackground = pc_colour::kBlue;
  uint8_t entryColour = pc_colour::kBlack;
  uint8_t menuBackground = pc_colour::kLightGray;
  uint8_t frameColour = pc_colour::kBlack;
  uint8_t sideMargin = 1;
  bool allowEscape = true;
  KeyHook keyHook;
};

}  // namespace spokepad
