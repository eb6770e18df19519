/*
 * Keeps a lit entry and the first entry in view, both counted from 1, for a scrolling column.
 * Keys, wheel turns and hot letters all end in MoveTo, which alone changes the two and keeps the
 * lit entry in view. EntryAt only translates a click; the caller decides whether to move there.
 */
#include "toolkit/highlight.h"

#include <algorithm>

namespace spokepad {

std::optional<size_t> HotLetterIndex(std::string_view entry) {
  for (size_t i = 0; i < entry.size(); ++i)
    if (entry[i] >= 'A' && entry[i] <= 'Z') return i;
  return std::nullopt;
}

Highlight::Highlight(EntriesInView entries, int lit, HighlightRules rules)
    : count_(std::max(entries.count, 1)),
      visibleRows_(std::max(entries.visibleRows, 1)),
      rules_(rules) {
  MoveTo(lit);
}

void Highlight::MoveTo(int index) {
  lit_ = std::clamp(index, 1, count_);
  // The view scrolls no further than needed: with 5 rows showing 1 to 5, moving to 8 makes 4 the
  // first shown, and going back to 6 leaves it at 4.
  if (lit_ < first_) first_ = lit_;
  if (lit_ > first_ + visibleRows_ - 1) first_ = lit_ - visibleRows_ + 1;
}

void Highlight::Step(int by, AtTheEnds atTheEnds) {
  const int to = lit_ + by;
  if (atTheEnds == AtTheEnds::kWrap && to < 1) {
    MoveTo(count_);
  } else if (atTheEnds == AtTheEnds::kWrap && to > count_) {
    MoveTo(1);
  } else {
    MoveTo(to);
  }
}

void Highlight::Apply(HighlightMove move) {
  switch (move) {
    case HighlightMove::kNext:
      Step(1, AtTheEnds::kWrap);
      return;
    case HighlightMove::kPrevious:
      Step(-1, AtTheEnds::kWrap);
      return;
    case HighlightMove::kPageUp:
      Step(-visibleRows_, AtTheEnds::kStop);
      return;
    case HighlightMove::kPageDown:
      Step(visibleRows_, AtTheEnds::kStop);
      return;
    case HighlightMove::kFirst:
      MoveTo(1);
      return;
    case HighlightMove::kLast:
      MoveTo(count_);
      return;
  }
}

bool Highlight::ApplyKey(KeyCode key, std::span<const KeyMove> table) {
  const auto found =
      std::find_if(table.begin(), table.end(), [key](const KeyMove& k) { return k.key == key; });
  if (found == table.end()) return false;
  Apply(found->move);
  return true;
}

void Highlight::Turn(InputEvent::Kind wheel) {
  if (wheel == InputEvent::Kind::WheelUp) Step(-1, rules_.wheel);
  if (wheel == InputEvent::Kind::WheelDown) Step(1, rules_.wheel);
}

bool Highlight::JumpToHotLetter(char letter, std::span<const std::string> entries) {
  const int entryCount = std::min(count_, static_cast<int>(entries.size()));
  const int from = rules_.hotLetters == HotLetterSearch::kFromLit ? 0 : 1;
  // Starting after the lit entry, the search ends on that entry itself: lit 3 of 5 tries 4, 5, 1,
  // 2, 3. An empty list skips the loop, so the remainder is never taken by zero.
  for (int step = from; step < from + entryCount; ++step) {
    const int index = (lit_ - 1 + step) % entryCount + 1;
    const std::string& entry = entries[static_cast<size_t>(index - 1)];
    const std::optional<size_t> hot = HotLetterIndex(entry);
    if (hot && entry[*hot] == letter) {
      MoveTo(index);
      return true;
    }
  }
  return false;
}

std::optional<int> Highlight::EntryAt(ScreenPos click, const Rect& rows) const {
  if (click.col < rows.left || click.col > rows.right) return std::nullopt;
  if (click.row < rows.top || click.row > rows.bottom) return std::nullopt;
  const int index = first_ + (click.row - rows.top);
  // Rows below a short list belong to no entry, though they lie inside `rows`.
  if (index > count_) return std::nullopt;
  return index;
}

}  // namespace spokepad
