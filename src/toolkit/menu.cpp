// The menu: a column of entries with hot letters, a highlight bar and a marker.
#include <algorithm>

#include "platform/pc_colour.h"
#include "toolkit/present.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

constexpr uint8_t kUpperHalfBlock = 223, kHorizontalLine = 196, kFullBlock = 219, kMarker = 16;
constexpr int kShadowColour = pc_colour::kDarkGray;

int HotLetterIndex(const std::string& entry) {
  for (size_t i = 0; i < entry.size(); ++i)
    if (entry[i] >= 'A' && entry[i] <= 'Z') return static_cast<int>(i);
  return -1;
}

struct MenuLayout {
  int left, top, right, bottom;
  int markerCol, entryCol, firstEntryRow, entryWidth;
};

MenuLayout PlaceMenu(const MenuRecord& menu) {
  MenuLayout l{};
  int count = std::clamp<int>(menu.entryCount, 0, MenuRecord::kMaxEntries);
  int longest = 0;
  for (int i = 0; i < count; ++i)
    longest = std::max(longest, static_cast<int>(menu.entries[static_cast<size_t>(i)].size()));
  l.entryWidth = longest;
  int width = 2 * menu.sideMargin + (longest + 1) + 1;
  // Rows: frame, title, subtitle, rule, a blank, the entries, a blank.
  int height = count + 6;
  l.left = menu.left > 0 ? menu.left : std::max(1, (kScreenCols - width) / 2);
  l.top = menu.top > 0 ? menu.top : std::max(1, (kScreenRows - height) / 2 + 1);
  l.right = l.left + width;
  l.bottom = l.top + height - 1;
  l.markerCol = l.left + menu.sideMargin + 1;
  l.entryCol = l.markerCol + 1;
  l.firstEntryRow = l.top + 5;
  return l;
}

void DrawEntry(ToolkitContext& ctx, const MenuRecord& menu, const MenuLayout& l, int n, bool lit) {
  const std::string& entry = menu.entries[static_cast<size_t>(n - 1)];
  int row = l.firstEntryRow + n - 1;
  std::string padded = entry;
  padded.resize(static_cast<size_t>(l.entryWidth), ' ');
  // An empty marker cell takes the colours of the menu's other blank cells.
  if (lit) {
    ctx.screen.Put(l.markerCol, row, kMarker, menu.frameColour, menu.menuBackground);
  } else {
    ctx.screen.Put(l.markerCol, row, ' ', menu.entryColour, menu.menuBackground);
  }
  if (lit) {
    WriteAt(ctx, l.entryCol, row, menu.brightColour, menu.highlightBackground, padded);
    return;
  }
  WriteAt(ctx, l.entryCol, row, menu.entryColour, menu.menuBackground, padded);
  int hot = menu.hotKeyStyle == 4 ? HotLetterIndex(entry) : -1;
  if (hot >= 0)
    ctx.screen.Put(l.entryCol + hot, row, static_cast<uint8_t>(entry[static_cast<size_t>(hot)]),
                   menu.brightColour, menu.menuBackground);
}

void DrawMenu(ToolkitContext& ctx, const MenuRecord& menu, const MenuLayout& l, bool shadow) {
  ClearArea(ctx, l.left, l.top, l.right, l.bottom, menu.entryColour, menu.menuBackground);
  if (menu.frameStyle == 5) {
    FillArea(ctx, l.left, l.top, l.right, l.top, menu.frameColour, menu.menuBackground,
             kUpperHalfBlock);
    FillArea(ctx, l.left, l.top + 3, l.right, l.top + 3, menu.frameColour, menu.menuBackground,
             kHorizontalLine);
  }
  WriteCenteredBetween(ctx, l.left, l.right, l.top + 1, menu.brightColour, menu.menuBackground,
                       menu.title);
  WriteCenteredBetween(ctx, l.left, l.right, l.top + 2, menu.brightColour, menu.menuBackground,
                       menu.subtitle);
  if (shadow) {
    FillArea(ctx, l.left - 1, l.top + 1, l.left - 1, l.bottom + 1, kShadowColour, pc_colour::kBlack,
             kFullBlock);
    FillArea(ctx, l.left - 1, l.bottom + 1, l.right - 1, l.bottom + 1, kShadowColour,
             pc_colour::kBlack, kFullBlock);
  }
}

}  // namespace

void InitMenu(MenuRecord& menu) {
  menu = MenuRecord{};
}

void ShowMenu(ToolkitContext& ctx, MenuRecord& menu, bool window, int& choice, int& endCode) {
  int count = std::clamp<int>(menu.entryCount, 0, MenuRecord::kMaxEntries);
  endCode = 0;
  if (count == 0) {
    choice = 0;
    return;
  }
  MenuLayout l = PlaceMenu(menu);
  CellScreen before = ctx.screen;
  bool shadow = window && menu.frameStyle == 5;
  int highlighted = std::clamp(choice, 1, count);
  ctx.screen.cursor.visible = false;
  DrawMenu(ctx, menu, l, shadow);

  bool done = false;
  while (!done) {
    for (int n = 1; n <= count; ++n) DrawEntry(ctx, menu, l, n, n == highlighted);
    std::optional<InputEvent> event = NextInput(ctx, -1);
    if (!event) continue;
    if (event->kind == InputEvent::Kind::MouseClick) {
      int n = event->row - l.firstEntryRow + 1;
      if (n >= 1 && n <= count && event->col >= l.left && event->col <= l.right) {
        highlighted = n;
        done = true;
      }
      continue;
    }
    if (event->kind == InputEvent::Kind::WheelUp)
      highlighted = highlighted > 1 ? highlighted - 1 : count;
    if (event->kind == InputEvent::Kind::WheelDown)
      highlighted = highlighted < count ? highlighted + 1 : 1;
    if (!event->IsKey()) continue;
    KeyCode key = event->key;
    if (menu.keyHook) menu.keyHook(ctx, key, highlighted, endCode);
    switch (key) {
      case keys::kEnter:
        endCode = 0;
        done = true;
        break;
      case keys::kEscape:
        if (menu.allowEscape) {
          endCode = 1;
          done = true;
        }
        break;
      case keys::kDown:
      case keys::kRight:
      case keys::kSpace:
        highlighted = highlighted < count ? highlighted + 1 : 1;
        break;
      case keys::kUp:
      case keys::kLeft:
        highlighted = highlighted > 1 ? highlighted - 1 : count;
        break;
      case keys::kHome:
        highlighted = 1;
        break;
      case keys::kEnd:
        highlighted = count;
        break;
      default:
        if (char letter = LetterOfKey(key); letter && menu.hotKeyStyle == 4) {
          for (int step = 0; step < count; ++step) {
            int n = (highlighted - 1 + step) % count + 1;
            const std::string& entry = menu.entries[static_cast<size_t>(n - 1)];
            int hot = HotLetterIndex(entry);
            if (hot >= 0 && entry[static_cast<size_t>(hot)] == letter) {
              highlighted = n;
              endCode = 0;
              done = true;
              break;
            }
          }
        }
        break;
    }
  }
  choice = highlighted;
  if (window) {
    ctx.screen = before;
  } else {
    for (int n = 1; n <= count; ++n) DrawEntry(ctx, menu, l, n, n == highlighted);
  }
}

}  // namespace spokepad
