// A framed, scrolling list of items to choose one from.
#include <algorithm>
#include <array>

#include "platform/pc_colour_names.h"
#include "toolkit/highlight.h"
#include "toolkit/present.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

constexpr ColourPair kFrame{pc_colour::kLightCyan, pc_colour::kBlue};
constexpr ColourPair kItem{pc_colour::kWhite, pc_colour::kBlue};
constexpr ColourPair kHighlight{pc_colour::kBlack, pc_colour::kCyan};
constexpr PcGlyph kMoreAbove = PcGlyph::kUpArrow, kMoreBelow = PcGlyph::kDownArrow;  // on the frame

// The list stops at its ends when the wheel turns (the keys wrap), and the
// same letter again finds the next item that has it.
constexpr HighlightRules kListRules{AtTheEnds::kStop, HotLetterSearch::kAfterLit};

constexpr std::array kListMoves{
    KeyMove{keys::kUp, HighlightMove::kPrevious}, KeyMove{keys::kDown, HighlightMove::kNext},
    KeyMove{keys::kPgUp, HighlightMove::kPageUp}, KeyMove{keys::kPgDn, HighlightMove::kPageDown},
    KeyMove{keys::kHome, HighlightMove::kFirst},  KeyMove{keys::kEnd, HighlightMove::kLast},
};

// Screen cells of the list: the four edges are the frame itself, and `rows` items fit between top
// + 1 and bottom - 1.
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
  // A width of 20 makes a box of 22 columns, centred from 30 to 51 with 29 free on either side.
  l.left = settings.left > 0 ? settings.left : (kScreenCols - boxWidth) / 2 + 1;
  l.top = settings.top > 0 ? settings.top : 7;
  int wanted = settings.visibleRows > 0 ? settings.visibleRows : 12;
  l.rows = std::max(1, std::min(wanted, count));
  // Keep the frame on the screen: move up, then show fewer rows.
  if (l.top + l.rows + 1 > kScreenRows) l.top = std::max(1, kScreenRows - l.rows - 1);
  // Cuts only what moving up could not solve: 40 wanted rows of a long list put the top on row 1
  // and leave 23 rows, with the bottom frame on row 25.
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
  // The arrows replace cells of the right-hand frame, so they must follow the drawing of the
  // frame. With a single visible row both fall on the same cell and the lower one shows.
  if (first > 1) FillArea(ctx, {l.right, l.top + 1, l.right, l.top + 1}, kFrame, kMoreAbove);
  if (first + l.rows - 1 < count)
    FillArea(ctx, {l.right, l.bottom - 1, l.right, l.bottom - 1}, kFrame, kMoreBelow);
}

// One input to the list: the key that ends it (Enter for a click on an item),
// or nothing while it goes on.
std::optional<KeyCode> TakeListInput(const Layout& l, const std::vector<std::string>& items,
                                     Highlight& highlight, const InputEvent& event) {
  if (event.kind == InputEvent::Kind::MouseClick) {
    const Rect itemRows{l.left + 1, l.top + 1, l.right - 1, l.top + l.rows};
    std::optional<int> item = highlight.EntryAt({event.col, event.row}, itemRows);
    if (!item) return std::nullopt;
    highlight.MoveTo(*item);
    return keys::kEnter;
  }
  highlight.Turn(event.kind);
  if (!event.IsKey()) return std::nullopt;
  const KeyCode key = event.key;
  if (key == keys::kEnter || key == keys::kEscape) return key;
  if (!highlight.ApplyKey(key, kListMoves)) {
    if (const char letter = LetterOfKey(key)) highlight.JumpToHotLetter(letter, items);
  }
  return std::nullopt;
}

}  // namespace

PickResult PickFromList(ToolkitContext& ctx, const std::vector<std::string>& items, int width) {
  int count = static_cast<int>(items.size());
  if (count == 0) return PickResult{0, keys::kEscape};
  width = std::clamp(width, 1, kScreenCols - 2);
  Layout l = PlaceList(ctx.toolkit.pickList, items, width);
  Highlight highlight({count, l.rows}, 1, kListRules);
  bool cursorWasVisible = ctx.screen.cursor.visible;
  ctx.screen.cursor.visible = false;

  for (;;) {
    DrawList(ctx, l, items, width, highlight.FirstShown(), highlight.Lit());
    std::optional<InputEvent> event = NextInput(ctx, -1);
    if (!event) continue;
    std::optional<KeyCode> endKey = TakeListInput(l, items, highlight, *event);
    if (!endKey) continue;
    // A click leaves the item it chose lit.
    if (event->kind == InputEvent::Kind::MouseClick)
      DrawList(ctx, l, items, width, highlight.FirstShown(), highlight.Lit());
    ctx.screen.cursor.visible = cursorWasVisible;
    return PickResult{highlight.Lit(), *endKey};
  }
}

}  // namespace spokepad
