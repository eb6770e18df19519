// The toolkit's description of a menu.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/key_code.h"
#include "platform/pc_colour_names.h"

namespace spokepad {

struct ToolkitContext;

// Which letter of an entry is its hot key.
enum class HotKeyStyle : uint8_t {
  kNone = 0,
  kFirstCapital = 4,  // the first capital letter of the entry
};

// What is drawn above the entries.
enum class MenuFrame : uint8_t {
  kPlain = 0,       // the headings on the menu's background only
  kBarAndRule = 5,  // a row of upper half blocks on top, a line under the headings
};

// How a menu ended: an entry chosen (Enter, its hot letter, a click) or Escape.
enum class MenuEnd : uint8_t { kChosen, kEscaped };

struct MenuResult {
  int choice = 0;  // the entry chosen, or lit when Escape ended the menu; 0 for no entries
  MenuEnd end = MenuEnd::kChosen;
  bool operator==(const MenuResult&) const = default;
};

// Whether the menu is a window (it casts a shadow and the screen under it
// comes back when it ends) or stays drawn in place.
enum class MenuShown : uint8_t { kAsWindow, kInPlace };

struct MenuRecord {
  static constexpr int kMaxEntries = 30;
  // Called with every key before the menu acts on it; may change the key or
  // how the menu ends. Arguments: key, highlighted entry, the end so far.
  using KeyHook = std::function<void(ToolkitContext&, KeyCode&, int, MenuEnd&)>;

  std::string title;
  std::string subtitle;
  std::array<std::string, kMaxEntries> entries;
  int16_t entryCount = 0;
  uint8_t entriesPerRow = 1;
  HotKeyStyle hotKeyStyle = HotKeyStyle::kFirstCapital;
  uint8_t left = 0;  // 0: centred
  uint8_t top = 0;   // 0: centred
  MenuFrame frameStyle = MenuFrame::kBarAndRule;
  pc_colour::PcColour brightColour = pc_colour::kWhite;
  pc_colour::PcColour highlightBackground = pc_colour::kBlue;
  pc_colour::PcColour entryColour = pc_colour::kBlack;
  pc_colour::PcColour menuBackground = pc_colour::kLightGray;
  pc_colour::PcColour frameColour = pc_colour::kBlack;
  uint8_t sideMargin = 1;
  bool allowEscape = true;
  KeyHook keyHook;
};

}  // namespace spokepad
