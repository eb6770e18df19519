// One-line input fields: text, integers and reals, with the refusal messages.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/number_text.h"
#include "platform/pc_colour_names.h"
#include "toolkit/present.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

constexpr ColourPair kBox{pc_colour::kWhite, pc_colour::kBlue};
constexpr ColourPair kField{pc_colour::kBlack, pc_colour::kLightGray};
constexpr ColourPair kMessage{pc_colour::kLightRed, pc_colour::kBlack};

struct FieldPlace {
  int fieldCol, row, width;
  int messageRow;
};

// Draws the prompt (and the frame) and says where the field and messages go.
FieldPlace DrawPrompt(ToolkitContext& ctx, ScreenPos at, int width, std::string_view prompt,
                      FrameStyle frame) {
  const int col = at.col, row = at.row;
  int len = static_cast<int>(prompt.size());
  FieldPlace place{};
  place.row = row;
  place.width = width;
  if (frame != FrameStyle::kBlank) {
    ClearFramedArea(ctx, {col, row - 1, col + len + width + 1, row + 1}, kBox, frame);
    WriteAt(ctx, {col + 1, row}, kBox, prompt);
    place.fieldCol = col + 1 + len;
  } else {
    // Without a frame the prompt takes the background already under it.
    pc_colour::PcColour bg = CellScreen::InRange(col, row)
                                 ? pc_colour::PcColourOf(ctx.screen.At(col, row).bg)
                                 : pc_colour::kBlack;
    WriteAt(ctx, at, {kBox.fg, bg}, prompt);
    place.fieldCol = col + len;
  }
  // Messages go on the row under the field, over a frame if there is one (the
  // row is put back after the key); on the bottom row they go above it.
  place.messageRow = row < kScreenRows ? row + 1 : row - 1;
  return place;
}

void DrawField(ToolkitContext& ctx, const FieldPlace& place, const std::string& text,
               int cursorAt) {
  std::string shown = text;
  // A stored value wider than the field (from a file written elsewhere) is
  // shown whole until the user types over it.
  shown.resize(std::max(shown.size(), static_cast<size_t>(place.width)), ' ');
  WriteAt(ctx, {place.fieldCol, place.row}, kField, shown);
  ctx.screen.cursor.col = std::min(place.fieldCol + cursorAt, kScreenCols);
  ctx.screen.cursor.row = place.row;
  ctx.screen.cursor.visible = true;
}

// What a field takes as it is typed.
enum class FieldKind { Text, Integer, Real };

// Whether `text` can stand in a field of `kind` while it is typed: any
// printable characters in a text field; in a number field digits with a sign
// first, and for reals at most one point.
bool TakesAsTyped(const std::string& text, FieldKind kind) {
  if (kind == FieldKind::Text) return true;
  bool point = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') continue;
    if ((c == '+' || c == '-') && i == 0) continue;
    if (c == '.' && kind == FieldKind::Real && !point) {
      point = true;
      continue;
    }
    return false;
  }
  return true;
}

// A line being edited: its text, where the cursor stands in it, and whether
// anything has been done to it yet.
struct LineEdit {
  std::string& text;
  int cursorAt;
  bool untouched = true;
};

// Moves the cursor or deletes for a cursor or editing key; false when `key`
// is none of those.
bool TakeEditingKey(LineEdit& edit, KeyCode key) {
  const int len = static_cast<int>(edit.text.size());
  switch (key) {
    case keys::kLeft:
      edit.cursorAt = std::max(0, edit.cursorAt - 1);
      return true;
    case keys::kRight:
      edit.cursorAt = std::min(len, edit.cursorAt + 1);
      return true;
    case keys::kHome:
      edit.cursorAt = 0;
      return true;
    case keys::kEnd:
      edit.cursorAt = len;
      return true;
    case keys::kBackspace:
      if (edit.cursorAt > 0) edit.text.erase(static_cast<size_t>(--edit.cursorAt), 1);
      return true;
    case keys::kDel:
      if (edit.cursorAt < len) edit.text.erase(static_cast<size_t>(edit.cursorAt), 1);
      return true;
    default:
      return false;
  }
}

// What became of a typed character.
enum class Typed { kTaken, kFieldFull, kRefused };

// The first character typed replaces the whole text; later ones go in at the
// cursor. A character the field does not take changes nothing.
Typed TypeCharacter(LineEdit& edit, KeyCode key, FieldKind kind, int width) {
  std::string typed = edit.untouched ? std::string() : edit.text;
  const int at = edit.untouched ? 0 : edit.cursorAt;
  if (static_cast<int>(typed.size()) >= width) return Typed::kFieldFull;
  typed.insert(typed.begin() + at, static_cast<char>(PcCharOfKey(key)));
  if (!TakesAsTyped(typed, kind)) return Typed::kRefused;
  edit.text = std::move(typed);
  edit.cursorAt = at + 1;
  return Typed::kTaken;
}

// Edits `text` until Enter (true) or Escape (false). The first character typed
// replaces the whole text; cursor keys and Backspace edit it instead. A
// character the field does not take beeps and changes nothing.
bool EditLine(ToolkitContext& ctx, const FieldPlace& place, std::string& text, FieldKind kind) {
  LineEdit edit{text, static_cast<int>(text.size())};
  for (;;) {
    DrawField(ctx, place, text, std::min(edit.cursorAt, place.width - 1));
    std::optional<InputEvent> event = NextInput(ctx, -1);
    if (!event || !event->IsKey()) continue;
    const KeyCode key = event->key;
    if (key == keys::kEnter) return true;
    if (key == keys::kEscape) return false;
    if (key == keys::kNotAPcCharacter) {
      // No field can store it: refused as typed, like a letter in a number.
      ctx.speaker.Beep();
      continue;
    }
    if (!TakeEditingKey(edit, key) && IsPrintableKey(key)) {
      const Typed typed = TypeCharacter(edit, key, kind, place.width);
      if (typed != Typed::kTaken) ctx.speaker.Beep();
      // A refused character leaves even the first key's clearing undone.
      if (typed == Typed::kRefused) continue;
    }
    edit.untouched = false;
  }
}

// Shows a refusal under (or above) the field until a key; true when it was Escape.
bool ShowRefusal(ToolkitContext& ctx, const FieldPlace& place, const std::string& message) {
  ctx.speaker.Beep();
  std::vector<Cell> under;
  for (int col = 1; col <= kScreenCols; ++col)
    under.push_back(ctx.screen.At(col, place.messageRow));
  ClearArea(ctx, {1, place.messageRow, kScreenCols, place.messageRow}, kMessage);
  WriteCentered(ctx, place.messageRow, kMessage, message);
  bool visible = ctx.screen.cursor.visible;
  ctx.screen.cursor.visible = false;
  KeyCode key = ReadKey(ctx);
  ctx.screen.cursor.visible = visible;
  for (int col = 1; col <= kScreenCols; ++col)
    ctx.screen.PutCell(col, place.messageRow, under[static_cast<size_t>(col - 1)]);
  return key == keys::kEscape;
}

std::string Trimmed(const std::string& text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = text.find_last_not_of(' ');
  return text.substr(a, b - a + 1);
}

// Parses a number: a sign first, digits, and for reals at most one point.
std::optional<long double> ParseNumber(const std::string& text, bool real) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && real && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return std::strtold(text.c_str(), nullptr);
}

// Shared by the number fields: edits until a valid value, Escape or an empty field.
KeyCode ReadNumberField(ToolkitContext& ctx, ScreenPos at, int width, std::string_view prompt,
                        FrameStyle frame, long double& value, long double min, long double max,
                        FieldKind kind, const std::string& startText) {
  const bool real = kind == FieldKind::Real;
  FieldPlace place = DrawPrompt(ctx, at, width, prompt, frame);
  std::string text = startText;
  for (;;) {
    if (!EditLine(ctx, place, text, kind)) {
      ctx.screen.cursor.visible = false;
      return keys::kEscape;
    }
    std::string entered = Trimmed(text);
    if (entered.empty()) {
      ctx.screen.cursor.visible = false;
      return keys::kEnter;
    }
    std::optional<long double> parsed = ParseNumber(entered, real);
    std::string refusal;
    if (!parsed) {
      refusal = "Invalid number - press any key to resume";
    } else if (*parsed < min || *parsed > max) {
      std::string lo = real ? RealText(min, 0, 2) : IntegerText(static_cast<long long>(min), 0);
      std::string hi = real ? RealText(max, 0, 2) : IntegerText(static_cast<long long>(max), 0);
      refusal = "Error value must be in the range ";
      refusal += lo;
      refusal += " to ";
      refusal += hi;
      refusal += " - press any key to resume";
    } else {
      value = *parsed;
      ctx.screen.cursor.visible = false;
      return keys::kEnter;
    }
    if (ShowRefusal(ctx, place, refusal)) text = startText;
  }
}

}  // namespace

KeyCode ReadTextField(ToolkitContext& ctx, ScreenPos at, int width, std::string_view prompt,
                      FrameStyle frame, std::string& text) {
  FieldPlace place = DrawPrompt(ctx, at, width, prompt, frame);
  std::string edited = text.substr(0, static_cast<size_t>(std::max(width, 0)));
  bool entered = EditLine(ctx, place, edited, FieldKind::Text);
  ctx.screen.cursor.visible = false;
  if (!entered) return keys::kEscape;
  text = edited;
  return keys::kEnter;
}

KeyCode ReadIntegerField(ToolkitContext& ctx, ScreenPos at, int width, std::string_view prompt,
                         FrameStyle frame, int& value, int min, int max) {
  // A stored value outside the range (from a file written elsewhere) is shown
  // as it is and kept after Escape; only a typed value must lie in the range.
  long double v = value;
  KeyCode key = ReadNumberField(ctx, at, width, prompt, frame, v, min, max, FieldKind::Integer,
                                std::to_string(value));
  value = static_cast<int>(v);
  return key;
}

KeyCode ReadRealField(ToolkitContext& ctx, ScreenPos at, int width, std::string_view prompt,
                      FrameStyle frame, double& value, double min, double max) {
  // The field starts with the value in as many decimals (2, 1, 0) as fit.
  const std::string initialText = [&] {
    for (int decimals = 2; decimals > 0; --decimals) {
      std::string text = RealText(value, 0, decimals);
      if (static_cast<int>(text.size()) <= width) return text;
    }
    return RealText(value, 0, 0);
  }();
  long double v = value;
  KeyCode key =
      ReadNumberField(ctx, at, width, prompt, frame, v, min, max, FieldKind::Real, initialText);
  value = static_cast<double>(v);
  return key;
}

}  // namespace spokepad
