// What the text-window toolkit keeps between calls.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "platform/cell_screen.h"
#include "platform/pc_colour_names.h"
#include "toolkit/screen_area.h"

namespace spokepad {

// Placement of pick lists; kept between calls until changed.
struct PickListSettings {
  int left = 0;         // 0: centred
  int top = 0;          // 0: row 7
  int visibleRows = 0;  // 0: 12
};

// One open window: the rectangle it covers and what was there before.
struct SavedWindow {
  Rect area{1, 1, 1, 1};
  std::vector<Cell> under;  // row-major copy of the covered rectangle
  CursorState cursor;
  uint8_t textFg = pc_colour::kLightGray, textBg = pc_colour::kBlack;
};

struct ToolkitState {
  static constexpr int kMaxWindows = 10;
  static constexpr int kScreenSlots = 10;

  PickListSettings pickList;
  std::vector<SavedWindow> windows;                           // innermost last
  std::array<std::optional<CellScreen>, kScreenSlots> slots;  // slot n at index n - 1
  CursorState startupCursor;
};

}  // namespace spokepad
