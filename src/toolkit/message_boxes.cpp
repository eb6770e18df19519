#include "toolkit/message_boxes.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/pc_charset.h"
#include "platform/pc_colour_names.h"
#include "platform/utf8.h"
#include "toolkit/leaving_the_program.h"
#include "toolkit/shaded_background.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

// A UTF-8 text as the screen's PC characters, one cell each ('?' for one
// the PC has not).
std::string CellsOf(std::string_view utf8) {
  std::string cells;
  for (size_t at = 0; at < utf8.size();) {
    std::optional<char32_t> ch = NextUtf8Character(utf8, at);
    if (!ch) {
      ++at;
      cells += '?';
      continue;
    }
    std::optional<uint8_t> pc = PcCharOfUnicode(*ch);
    cells += pc ? static_cast<char>(*pc) : '?';
  }
  return cells;
}

// A line of detail as at most two rows of `columns` cells: broken at the
// last space that fits, and, where the rest is still too long (a long path),
// its end kept, which says what became of the save.
std::pair<std::string, std::string> TwoRowsOf(const std::string& cells, size_t columns) {
  if (cells.size() <= columns) return {cells, {}};
  size_t split = cells.rfind(' ', columns);
  if (split == std::string::npos || split == 0) split = columns;
  std::string first = cells.substr(0, split);
  std::string rest = cells.substr(split < cells.size() && cells[split] == ' ' ? split + 1 : split);
  if (rest.size() > columns) rest = "..." + rest.substr(rest.size() - (columns - 3));
  return {first, rest};
}

}  // namespace

namespace {

// The red full-screen box both problem boxes draw: the message, a detail on
// the rows below it, and what the key does.
void DrawProblemScreen(ToolkitContext& ctx, std::string_view message, std::string_view detail,
                       std::string_view keyPrompt) {
  constexpr ColourPair kWhiteOnRed{pc_colour::kWhite, pc_colour::kRed};
  // The columns inside the box's frame, less a space on either side.
  constexpr size_t kDetailColumns = 76;
  DrawFilledBox(ctx, kWholeScreen, kWhiteOnRed, FrameStyle::kSingle);
  WriteCentered(ctx, 11, kWhiteOnRed, message);
  if (!detail.empty()) {
    const auto [first, second] = TwoRowsOf(CellsOf(detail), kDetailColumns);
    WriteCentered(ctx, 12, kWhiteOnRed, first);
    if (!second.empty()) WriteCentered(ctx, 13, kWhiteOnRed, second);
  }
  WriteCentered(ctx, 14, kWhiteOnRed, keyPrompt);
}

}  // namespace

void ShowProblemBox(ToolkitContext& ctx, std::string_view message, std::string_view detail) {
  DrawProblemScreen(ctx, message, detail, "Fix problem, then press any key to continue");
  const KeyCode key = ReadKey(ctx);
  ClearScreen(ctx);
  // A problem that cannot be fixed from here (a read-only folder) would
  // otherwise hold the user in this box for ever.
  if (key == keys::kEscape) throw OperationAbandoned(std::string(message));
}

void ShowFinalProblemBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2) {
  DrawProblemScreen(ctx, line1, line2, "Press any key to end the program");
  ReadKey(ctx);
}

void ShowMessageBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2,
                    std::string_view line3, std::string_view line4) {
  constexpr ColourPair kWhiteOnRed{pc_colour::kWhite, pc_colour::kRed};
  DrawShadedBackground(ctx);
  DrawFilledBox(ctx, {10, 10, 70, 15}, kWhiteOnRed, FrameStyle::kSingle);
  WriteCentered(ctx, 11, kWhiteOnRed, line1);
  WriteCentered(ctx, 12, kWhiteOnRed, line2);
  WriteCentered(ctx, 13, kWhiteOnRed, line3);
  WriteCentered(ctx, 14, kWhiteOnRed, line4);
  WriteCentered(ctx, 24, {pc_colour::kWhite, pc_colour::kBlue}, " press any key to continue ");
  WaitForKey(ctx, 10000);
}

}  // namespace spokepad
