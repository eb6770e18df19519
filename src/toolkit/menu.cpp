// The menu: a column of entries with hot letters, a highlight bar and a marker.
#include <algorithm>
#include <array>
#include <span>

#include "platform/pc_colour_names.h"
#include "toolkit/highlight.h"
#include "toolkit/present.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

constexpr ColourPair kShadow{pc_colour::kDarkGray, pc_colour::kBlack};

// The menu steps round from either end, by keys and by the wheel alike, and a
// hot letter may be the lit entry's own.
constexpr HighlightRules kMenuRules{AtTheEnds::kWrap, HotLetterSearch::kFromLit};

// Space is a move here, and TakeMenuKey tries the moves before the hot letters, so a key listed
// here can never choose an entry by letter.
constexpr std::array kMenuMoves{
    KeyMove{keys::kDown, HighlightMove::kNext},     KeyMove{keys::kRight, HighlightMove::kNext},
    KeyMove{keys::kSpace, HighlightMove::kNext},    KeyMove{keys::kUp, HighlightMove::kPrevious},
    KeyMove{keys::kLeft, HighlightMove::kPrevious}, KeyMove{keys::kHome, HighlightMove::kFirst},
    KeyMove{keys::kEnd, HighlightMove::kLast},
};

struct MenuLayout {
  Rect box;
  int markerCol, entryCol, firstEntryRow, entryWidth;
};

// Works out every position once, before anything is drawn. With left 5, top 1, side margin 1, five
// entries and the longest 10 characters, width is 14 and the box spans columns 5 to 19 and rows 1
// to 11. The marker is in column 7, the text in columns 8 to 17, and the entries in rows 6 to 10.
MenuLayout PlaceMenu(const MenuRecord& menu) {
  MenuLayout l{};
  // The clamp keeps a negative or too large entryCount from indexing outside the entries array.
  // ShowMenu clamps the same way, and the two must agree or the box would not fit the rows drawn.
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
  // The right edge is inclusive, so the box is width + 1 columns wide.
  box.right = box.left + width;
  box.bottom = box.top + height - 1;
  l.markerCol = box.left + menu.sideMargin + 1;
  l.entryCol = l.markerCol + 1;
  l.firstEntryRow = box.top + 5;
  return l;
}

// Draws entry n, counted from 1, with its marker cell. Both are written in full whether lit or
// not, so a redraw also wipes the bar and marker from an entry that has just lost them.
void DrawEntry(ToolkitContext& ctx, const MenuRecord& menu, const MenuLayout& l, int n, bool lit) {
  const std::string& entry = menu.entries[static_cast<size_t>(n - 1)];
  int row = l.firstEntryRow + n - 1;
  std::string padded = entry;
  // Padding to the longest entry gives the highlight bar the same length on every row.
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
  if (menu.hotKeyStyle != HotKeyStyle::kFirstCapital) return;
  // The hot letter is written over the text already drawn, so only its colour changes. An entry
  // with no hot letter stays as it is, and a lit entry has returned above without one.
  if (std::optional<size_t> hot = HotLetterIndex(entry))
    WriteAt(ctx, {l.entryCol + static_cast<int>(*hot), row},
            {menu.brightColour, menu.menuBackground}, entry.substr(*hot, 1));
}

void DrawEntries(ToolkitContext& ctx, const MenuRecord& menu, const MenuLayout& l, int count,
                 const Highlight& highlight) {
  for (int n = 1; n <= count; ++n) DrawEntry(ctx, menu, l, n, n == highlight.Lit());
}

// Draws what stays the same while the menu runs; the entries are left to DrawEntries. The shadow
// lies outside the box, one column to the left and one row below.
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

// The key hook sees every key first and may change the key and how the menu
// ends; true when the key ends the menu.
bool TakeMenuKey(ToolkitContext& ctx, MenuRecord& menu, int count, Highlight& highlight,
                 KeyCode key, MenuEnd& end) {
  // The key and the end are passed by reference, so the tests below act on the key as the hook
  // left it.
  if (menu.keyHook) menu.keyHook(ctx, key, highlight.Lit(), end);
  if (key == keys::kEnter) {
    end = MenuEnd::kChosen;
    return true;
  }
  if (key == keys::kEscape) {
    if (menu.allowEscape) end = MenuEnd::kEscaped;
    return menu.allowEscape;
  }
  if (highlight.ApplyKey(key, kMenuMoves)) return false;
  const char letter = LetterOfKey(key);
  if (!letter || menu.hotKeyStyle != HotKeyStyle::kFirstCapital) return false;
  // The span stops at count, so text left in unused entries cannot match. A match has already
  // moved the highlight, which is how the choice reaches ShowMenu.
  if (!highlight.JumpToHotLetter(letter,
                                 std::span(menu.entries.data(), static_cast<size_t>(count))))
    return false;
  end = MenuEnd::kChosen;
  return true;
}

// One input to the menu; true when it ends the menu. A click on an entry
// chooses it and leaves the end as it was.
bool TakeMenuInput(ToolkitContext& ctx, MenuRecord& menu, const MenuLayout& l, int count,
                   Highlight& highlight, const InputEvent& event, MenuEnd& end) {
  if (event.kind == InputEvent::Kind::MouseClick) {
    // The click area is the full width of the box but only the entry rows; a click on a heading or
    // outside the box is ignored and the menu goes on.
    const Rect entryRows{l.box.left, l.firstEntryRow, l.box.right, l.firstEntryRow + count - 1};
    std::optional<int> entry = highlight.EntryAt({event.col, event.row}, entryRows);
    if (entry) highlight.MoveTo(*entry);
    return entry.has_value();
  }
  highlight.Turn(event.kind);
  if (!event.IsKey()) return false;
  return TakeMenuKey(ctx, menu, count, highlight, event.key, end);
}

}  // namespace

// Puts back every default, dropping old entries and the key hook too, so a caller fills in its
// fields after this call.
void InitMenu(MenuRecord& menu) {
  menu = MenuRecord{};
}

// Runs the menu until an input ends it. Each pass draws the entries, waits, and lets the input
// move the highlight, which is the only record of the choice.
MenuResult ShowMenu(ToolkitContext& ctx, MenuRecord& menu, MenuShown shown, int highlighted) {
  int count = std::clamp<int>(menu.entryCount, 0, MenuRecord::kMaxEntries);
  if (count == 0) return MenuResult{0, MenuEnd::kChosen};
  const bool window = shown == MenuShown::kAsWindow;
  MenuLayout l = PlaceMenu(menu);
  // Copied before the cursor is hidden and the box drawn, so putting it back for a window also
  // restores the cursor. A menu shown in place leaves the cursor hidden.
  CellScreen before = ctx.screen;
  bool shadow = window && menu.frameStyle == MenuFrame::kBarAndRule;
  // As many rows are shown as there are entries, so the menu has nothing to scroll.
  Highlight highlight({count, count}, highlighted, kMenuRules);
  ctx.screen.cursor.visible = false;
  DrawMenu(ctx, menu, l, shadow);

  MenuEnd end = MenuEnd::kChosen;
  bool done = false;
  while (!done) {
    DrawEntries(ctx, menu, l, count, highlight);
    // NextInput presents the screen before it waits, so the entries drawn just above become
    // visible here.
    std::optional<InputEvent> event = NextInput(ctx, -1);
    if (event) done = TakeMenuInput(ctx, menu, l, count, highlight, *event, end);
  }
  if (window) {
    ctx.screen = before;
  } else {
    // The input that ended the loop may have moved the highlight after the last drawing, so the
    // chosen entry is lit once more.
    DrawEntries(ctx, menu, l, count, highlight);
  }
  return MenuResult{highlight.Lit(), end};
}

}  // namespace spokepad
