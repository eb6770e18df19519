// Which entry of a column of entries is lit and which of them are in view:
// the one model behind the menu and the pick lists. Keys, the wheel, hot
// letters and clicks move it; what differs between the two is said by
// `HighlightRules`, each user's own key table names the moves.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/input_event.h"
#include "platform/key_code.h"
#include "toolkit/screen_area.h"

namespace spokepad {

// What a step past the first or the last entry does.
enum class AtTheEnds { kWrap, kStop };

// Where a hot letter's search begins: at the lit entry (the menu) or at the
// one after it, so that the same letter again finds the next (the lists).
enum class HotLetterSearch { kFromLit, kAfterLit };

struct HighlightRules {
  AtTheEnds wheel;
  HotLetterSearch hotLetters;
};

// What a key does to the highlight.
enum class HighlightMove { kNext, kPrevious, kPageUp, kPageDown, kFirst, kLast };

struct KeyMove {
  KeyCode key;
  HighlightMove move;
};

// The place of an entry's hot letter, its first capital; nothing without one.
std::optional<size_t> HotLetterIndex(std::string_view entry);

// How many entries there are (at least one) and how many are in view at a time.
struct EntriesInView {
  int count;
  int visibleRows;
};

class Highlight {
 public:
  // Entry `lit` (1-based, brought into range) lit first.
  Highlight(EntriesInView entries, int lit, HighlightRules rules);

  int Lit() const { return lit_; }
  // The entry on the first row in view.
  int FirstShown() const { return first_; }

  // Cursor keys step through the entries and wrap at either end; the pages and
  // the ends stop there.
  void Apply(HighlightMove move);
  // The move `key` makes by `table`, done; false when the table has no move
  // for it.
  bool ApplyKey(KeyCode key, std::span<const KeyMove> table);
  // One turn of the wheel.
  void Turn(InputEvent::Kind wheel);
  // Lights the first entry whose hot letter `letter` is, searching onwards
  // from where the rules say and wrapping; false (nothing moves) when none.
  bool JumpToHotLetter(char letter, std::span<const std::string> entries);
  // The entry shown at `click` when the rows in view fill `rows` (one entry a
  // row, from the top); nothing outside them or below the last entry.
  std::optional<int> EntryAt(ScreenPos click, const Rect& rows) const;
  // Lights entry `index`, brought into range and into view.
  void MoveTo(int index);

 private:
  void Step(int by, AtTheEnds atTheEnds);

  int count_;
  int visibleRows_;
  HighlightRules rules_;
  int lit_ = 1;
  int first_ = 1;
};

}  // namespace spokepad
