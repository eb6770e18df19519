// The menu: a column of entries with hot letters, a highlight bar and a marker.
#include <algorithm>

#include "platform/pc_colour_names.h"
#include "toolkit/present.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

constexpr ColourPair kShadow{pc_colour::kDarkGray, pc_colour::kBlack};

int HotLetterIndex(const std::string& entry) {
  for (size_t i = 0; i < entry.size(); ++i)
    if (entry[i] >= 'A' && entry[i] <= 'Z') return static_cast<int>(i);
  return -1;
}

struct MenuLayout {
  Rect box;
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
  Rect& box = l.box;
  box.left = menu.left > 0 ? menu.left : std::max(1, (kScreenCols - width) / 2);
  box.top = menu.top > 0 ? menu.top : std::max(1, (kScreenRows - height) / 2 + 1);
  box.right = box.left + width;
  box.bottom = box.top + height - 1;
  l.markerCol = box.left + menu.sideMargin + 1;
  l.entryCol = l.markerCol + 1;
  l.firstEntryRow = box.top + 5;
  return l;
}

void DrawEntry(ToolkitContext& ctx, const MenuRecord& menu, const MenuLayout& l, int n, bool lit) {
  const std::string& entry = menu.entries[static_cast<size_t>(n - 1)];
  int row = l.firstEntryRow + n - 1;
  std::string padded = entry;
  padded.resize(static_cast<size_t>(l.entryWidth), ' ');
  const Rect markerCell{l.markerCol, row, l.markerCol, row};
  // An empty marker cell takes the colours of the menu's other blank cells.
  if (lit) {
    FillArea(ctx, markerCell, {menu.frameColour, menu.menuBackground}, PcGlyph::kRightMarker);
  } else {
    FillArea(ctx, markerCell, {menu.entryColour, menu.menuBackground}, PcGlyph::kSpace);
  }
  if (lit) {
    WriteAt(ctx, {l.entryCol, row}, {menu.brightColour, menu.highlightBackground}, padded);
    return;
  }
  WriteAt(ctx, {l.entryCol, row}, {menu.entryColour, menu.menuBackground}, padded);
  int hot = menu.hotKeyStyle == HotKeyStyle::kFirstCapital ? HotLetterIndex(entry) : -1;
  if (hot >= 0)
    WriteAt(ctx, {l.entryCol + hot, row}, {menu.brightColour, menu.menuBackground},
            entry.substr(static_cast<size_t>(hot), 1));
}

void DrawMenu(ToolkitContext& ctx, const MenuRecord& menu, const MenuLayout& l, bool shadow) {
  const Rect& box = l.box;
  const ColourPair frame{menu.frameColour, menu.menuBackground};
  const ColourPair heading{menu.brightColour, menu.menuBackground};
  ClearArea(ctx, box, {menu.entryColour, menu.menuBackground});
  if (menu.frameStyle == MenuFrame::kBarAndRule) {
    FillArea(ctx, {box.left, box.top, box.right, box.top}, frame, PcGlyph::kUpperHalfBlock);
    FillArea(ctx, {box.left, box.top + 3, box.right, box.top + 3}, frame,
             PcGlyph::kLightHorizontal);
  }
  WriteCenteredBetween(ctx, box.Columns(), box.top + 1, heading, menu.title);
  WriteCenteredBetween(ctx, box.Columns(), box.top + 2, heading, menu.subtitle);
  if (shadow) {
    FillArea(ctx, {box.left - 1, box.top + 1, box.left - 1, box.bottom + 1}, kShadow,
             PcGlyph::kFullBlock);
    FillArea(ctx, {box.left - 1, box.bottom + 1, box.right - 1, box.bottom + 1}, kShadow,
             PcGlyph::kFullBlock);
  }
}

}  // namespace

void InitMenu(MenuRecord& menu) {
  menu = MenuRecord{};
}

MenuResult ShowMenu(ToolkitContext& ctx, MenuRecord& menu, MenuShown shown, int highlighted) {
  int count = std::clamp<int>(menu.entryCount, 0, MenuRecord::kMaxEntries);
  MenuEnd end = MenuEnd::kChosen;
  if (count == 0) return MenuResult{0, end};
  const bool window = shown == MenuShown::kAsWindow;
  MenuLayout l = PlaceMenu(menu);
  CellScreen before = ctx.screen;
  bool shadow = window && menu.frameStyle == MenuFrame::kBarAndRule;
  highlighted = std::clamp(highlighted, 1, count);
  ctx.screen.cursor.visible = false;
  DrawMenu(ctx, menu, l, shadow);

  bool done = false;
  while (!done) {
    for (int n = 1; n <= count; ++n) DrawEntry(ctx, menu, l, n, n == highlighted);
    std::optional<InputEvent> event = NextInput(ctx, -1);
    if (!event) continue;
    if (event->kind == InputEvent::Kind::MouseClick) {
      int n = event->row - l.firstEntryRow + 1;
      if (n >= 1 && n <= count && event->col >= l.box.left && event->col <= l.box.right) {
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
    if (menu.keyHook) menu.keyHook(ctx, key, highlighted, end);
    switch (key) {
      case keys::kEnter:
        end = MenuEnd::kChosen;
        done = true;
        break;
      case keys::kEscape:
        if (menu.allowEscape) {
          end = MenuEnd::kEscaped;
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
        if (char letter = LetterOfKey(key);
            letter && menu.hotKeyStyle == HotKeyStyle::kFirstCapital) {
          for (int step = 0; step < count; ++step) {
            int n = (highlighted - 1 + step) % count + 1;
            const std::string& entry = menu.entries[static_cast<size_t>(n - 1)];
            int hot = HotLetterIndex(entry);
            if (hot >= 0 && entry[static_cast<size_t>(hot)] == letter) {
              highlighted = n;
              end = MenuEnd::kChosen;
              done = true;
              break;
            }
          }
        }
        break;
    }
  }
  if (window) {
    ctx.screen = before;
  } else {
    for (int n = 1; n <= count; ++n) DrawEntry(ctx, menu, l, n, n == highlighted);
  }
  return MenuResult{highlighted, end};
}

}  // namespace spokepad
