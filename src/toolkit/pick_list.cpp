// A framed, scrolling list of items to choose one from.
#include <algorithm>

#include "platform/pc_colour_names.h"
#include "toolkit/present.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

constexpr ColourPair kFrame{pc_colour::kLightCyan, pc_colour::kBlue};
constexpr ColourPair kItem{pc_colour::kWhite, pc_colour::kBlue};
constexpr ColourPair kHighlight{pc_colour::kBlack, pc_colour::kCyan};
constexpr PcGlyph kMoreAbove = PcGlyph::kUpArrow, kMoreBelow = PcGlyph::kDownArrow;  // on the frame

// The first capital letter of an item, its hot letter; 0 when it has none.
char HotLetterOf(const std::string& item) {
  for (char c : item)
    if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

struct Layout {
  int left, top, right, bottom, rows;
  Rect Box() const { return {left, top, right, bottom}; }
};

// Each item is shown `width` characters wide.
Layout PlaceList(const PickListSettings& settings, const std::vector<std::string>& items,
                 int width) {
  const int count = static_cast<int>(items.size());
  Layout l{};
  int boxWidth = width + 2;
  l.left = settings.left > 0 ? settings.left : (kScreenCols - boxWidth) / 2 + 1;
  l.top = settings.top > 0 ? settings.top : 7;
  int wanted = settings.visibleRows > 0 ? settings.visibleRows : 12;
  l.rows = std::max(1, std::min(wanted, count));
  // Keep the frame on the screen: move up, then show fewer rows.
  if (l.top + l.rows + 1 > kScreenRows) l.top = std::max(1, kScreenRows - l.rows - 1);
  l.rows = std::min(l.rows, kScreenRows - l.top - 1);
  l.right = l.left + boxWidth - 1;
  l.bottom = l.top + l.rows + 1;
  return l;
}

void DrawList(ToolkitContext& ctx, const Layout& l, const std::vector<std::string>& items,
              int width, int first, int highlighted) {
  ClearFramedArea(ctx, l.Box(), kFrame, FrameStyle::kSingle);
  int count = static_cast<int>(items.size());
  for (int r = 0; r < l.rows; ++r) {
    int index = first + r;  // 1-based
    if (index > count) break;
    std::string text = items[static_cast<size_t>(index - 1)].substr(0, static_cast<size_t>(width));
    text.resize(static_cast<size_t>(width), ' ');
    bool lit = index == highlighted;
    WriteAt(ctx, {l.left + 1, l.top + 1 + r}, lit ? kHighlight : kItem, text);
  }
  if (first > 1) FillArea(ctx, {l.right, l.top + 1, l.right, l.top + 1}, kFrame, kMoreAbove);
  if (first + l.rows - 1 < count)
    FillArea(ctx, {l.right, l.bottom - 1, l.right, l.bottom - 1}, kFrame, kMoreBelow);
}

}  // namespace

PickResult PickFromList(ToolkitContext& ctx, const std::vector<std::string>& items, int width) {
  int count = static_cast<int>(items.size());
  if (count == 0) return PickResult{0, keys::kEscape};
  width = std::clamp(width, 1, kScreenCols - 2);
  Layout l = PlaceList(ctx.toolkit.pickList, items, width);
  int highlighted = 1;
  int first = 1;
  bool cursorWasVisible = ctx.screen.cursor.visible;
  ctx.screen.cursor.visible = false;

  auto moveTo = [&](int index) {
    highlighted = std::clamp(index, 1, count);
    if (highlighted < first) first = highlighted;
    if (highlighted > first + l.rows - 1) first = highlighted - l.rows + 1;
  };

  for (;;) {
    DrawList(ctx, l, items, width, first, highlighted);
    std::optional<InputEvent> event = NextInput(ctx, -1);
    if (!event) continue;
    if (event->kind == InputEvent::Kind::WheelUp) {
      moveTo(highlighted - 1);
      continue;
    }
    if (event->kind == InputEvent::Kind::WheelDown) {
      moveTo(highlighted + 1);
      continue;
    }
    if (event->kind == InputEvent::Kind::MouseClick) {
      int r = event->row - (l.top + 1);
      if (event->col > l.left && event->col < l.right && r >= 0 && r < l.rows &&
          first + r <= count) {
        moveTo(first + r);
        DrawList(ctx, l, items, width, first, highlighted);
        ctx.screen.cursor.visible = cursorWasVisible;
        return PickResult{highlighted, keys::kEnter};
      }
      continue;
    }
    if (!event->IsKey()) continue;
    KeyCode key = event->key;
    switch (key) {
      case keys::kEnter:
      case keys::kEscape:
        ctx.screen.cursor.visible = cursorWasVisible;
        return PickResult{highlighted, key};
      case keys::kUp:
        moveTo(highlighted > 1 ? highlighted - 1 : count);
        break;
      case keys::kDown:
        moveTo(highlighted < count ? highlighted + 1 : 1);
        break;
      case keys::kPgUp:
        moveTo(highlighted - l.rows);
        break;
      case keys::kPgDn:
        moveTo(highlighted + l.rows);
        break;
      case keys::kHome:
        moveTo(1);
        break;
      case keys::kEnd:
        moveTo(count);
        break;
      default:
        if (char letter = LetterOfKey(key)) {
          for (int step = 1; step <= count; ++step) {
            int index = (highlighted - 1 + step) % count + 1;
            if (HotLetterOf(items[static_cast<size_t>(index - 1)]) == letter) {
              moveTo(index);
              break;
            }
          }
        }
        break;
    }
  }
}

}  // namespace spokepad
