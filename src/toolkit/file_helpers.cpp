/*
 * Puts data-file failures before the user and tries again: the functions that open or add a file
 * loop, calling ShowProblemBox after a failed attempt and repeating it after a key, so their
 * callers carry on only with the work done. The path is looked up afresh on each pass, so a file
 * put right meanwhile is found. The text variants for writing only supply the wording and hand
 * over to BeginDataFile and AddDataFile. The other boxes and the name prompt draw on the same
 * context.
 */
#include "toolkit/file_helpers.h"

#include <string>
#include <utility>

#include "platform/pc_charset.h"
#include "platform/pc_colour.h"
#include "platform/runtime_error.h"
#include "platform/utf8.h"
#include "toolkit/shaded_background.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

// A UTF-8 text as the screen's PC characters, one cell each ('?' for one
// the PC has not).
std::string CellsOf(std::string_view utf8) {
  // One byte per screen cell lets TwoRowsOf measure columns with size(), which UTF-8 bytes would
  // overstate.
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
  // The search takes in index `columns` itself, since a space there is dropped and the first row
  // may be exactly full. With 76 columns and 100 cells whose last space in reach is at 70, the
  // rows hold 70 and 29 cells.
  size_t split = cells.rfind(' ', columns);
  // Splitting at a leading space would leave the first row empty, so the text is cut at the full
  // width, as it is when no space fits.
  if (split == std::string::npos || split == 0) split = columns;
  std::string first = cells.substr(0, split);
  // Only a space is skipped at the split; a cut inside a word must keep the character there.
  std::string rest = cells.substr(split < cells.size() && cells[split] == ' ' ? split + 1 : split);
  // The dots take three cells of the row: 200 cells without a space give a first row of 76, then
  // "..." and the last 73.
  if (rest.size() > columns) rest = "..." + rest.substr(rest.size() - (columns - 3));
  return {first, rest};
}

}  // namespace

// Uses the same lookup as OpenTextForReading, so both mean the same file; true says that it was
// found, not that it can be read.
bool FileExists(const ToolkitContext& ctx, std::string_view name) {
  return FindDataFile(ctx.dataFolder, name).has_value();
}

void ShowProblemBox(ToolkitContext& ctx, std::string_view message, std::string_view detail) {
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
  WriteCentered(ctx, 14, kWhiteOnRed, "Fix problem, then press any key to continue");
  ReadKey(ctx);
  // The box covered the whole screen, so a caller that carries on has to draw its own contents
  // again.
  ClearScreen(ctx);
}

void ShowFinalProblemBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2) {
  constexpr ColourPair kWhiteOnRed{pc_colour::kWhite, pc_colour::kRed};
  DrawFilledBox(ctx, kWholeScreen, kWhiteOnRed, FrameStyle::kSingle);
  WriteCentered(ctx, 11, kWhiteOnRed, line1);
  WriteCentered(ctx, 12, kWhiteOnRed, line2);
  WriteCentered(ctx, 14, kWhiteOnRed, "Press any key to end the program");
  // The box is left standing after the key, unlike in ShowProblemBox, as no screen follows it.
  ReadKey(ctx);
}

void OpenTextForReading(ToolkitContext& ctx, TextReader& file, std::string_view name) {
  for (;;) {
    std::optional<std::filesystem::path> path = FindDataFile(ctx.dataFolder, name);
    if (path) {
      if (SystemResult<std::string> bytes =
              ReadWholeFile(ctx.dataFolder, *path, kMaxTextFileSize)) {
        // The caller's reader is replaced only once the whole file has been read, so it keeps its
        // old contents while attempts fail.
        file = TextReader(std::move(*bytes));
        return;
      }
    }
    ShowProblemBox(ctx, "can't open file " + std::string(name) + " file read-only");
  }
}

void BeginDataFile(ToolkitContext& ctx, AtomicFileWriter& file, std::string_view name,
                   std::string_view problemText) {
  for (;;) {
    auto begun = file.Begin(ctx.dataFolder, DataFilePath(ctx, name));
    if (begun) return;
    // `link` refers into `begun` and is valid only within this pass of the loop.
    const std::optional<LinkOutsideFolder>& link = begun.error().linkOutside;
    ShowProblemBox(ctx, problemText, link ? LinkOutsideLine(*link) : std::string());
  }
}

void OpenTextForWriting(ToolkitContext& ctx, AtomicFileWriter& file, std::string_view name) {
  BeginDataFile(ctx, file, name,
                "can't open file " + std::string(name) + " for output - disk write protected");
}

void AddTextFile(ToolkitContext& ctx, FileReplacement& replacement, std::string_view name,
                 std::string_view bytes) {
  AddDataFile(ctx, replacement, name, bytes,
              "can't open file " + std::string(name) + " for output - disk write protected");
}

void AddDataFile(ToolkitContext& ctx, FileReplacement& replacement, std::string_view name,
                 std::string_view bytes, std::string_view problemText) {
  for (;;) {
    auto added = replacement.Add(DataFilePath(ctx, name), bytes);
    if (added) return;
    // Only a file that cannot be created is the user's to mend; a write
    // that fails once the file is there is the run-time error.
    if (added.error().step == FileReplacement::AddFailure::Step::Write)
      RaiseFailedCall(added.error().error, FileAccess::Writing, "FileReplacement::Add");
    const std::optional<LinkOutsideFolder>& link = added.error().linkOutside;
    ShowProblemBox(ctx, problemText, link ? LinkOutsideLine(*link) : std::string());
  }
}

std::string PromptNewName(ToolkitContext& ctx) {
  std::string text;
  // The returned key is not needed: Escape leaves `text` as it was, here empty, so a cancelled
  // prompt and an empty entry both give an empty name.
  ReadTextField(ctx, {23, 13}, 20, "New Selection ", FrameStyle::kSingle, text);
  ClearScreen(ctx);
  return text.substr(0, 20);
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
