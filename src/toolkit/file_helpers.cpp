/*
 * Shows red problem and message boxes, and opens or adds data files with their help. The functions
 * that open or add a file loop: they try, show the full-screen problem box when the file cannot be
 * had, wait for a key and try again, so a failure to open is not reported to the caller. The
 * problem box clears the screen when it ends, so callers must redraw what they had there.
 */
#include "toolkit/file_helpers.h"

#include <string>

#include "platform/pc_colour.h"
#include "toolkit/shaded_background.h"
#include "platform/runtime_error.h"
#include "toolkit/toolkit.h"

namespace spokepad {

bool FileExists(const ToolkitContext& ctx, std::string_view name) {
  return FindDataFile(ctx.dataFolder, name).has_value();
}

void ShowProblemBox(ToolkitContext& ctx, std::string_view message) {
  constexpr ColourPair kWhiteOnRed{pc_colour::kWhite, pc_colour::kRed};
  DrawFilledBox(ctx, kWholeScreen, kWhiteOnRed, FrameStyle::kSingle);
  WriteCentered(ctx, 11, kWhiteOnRed, message);
  WriteCentered(ctx, 14, kWhiteOnRed, "Fix problem, then press any key to continue");
  ReadKey(ctx);
  ClearScreen(ctx);
}

void OpenTextForReading(ToolkitContext& ctx, TextReader& file, std::string_view name) {
  // The folder is searched again on each try, so a file put in place while the box is up is found.
  // `file` is assigned only after the whole read has succeeded.
  for (;;) {
    std::optional<std::filesystem::path> path = FindDataFile(ctx.dataFolder, name);
    if (path) {
      if (SystemResult<std::string> bytes =
              ReadWholeFile(ctx.dataFolder, *path, kMaxTextFileSize)) {
        file = TextReader(std::move(*bytes));
        return;
      }
    }
    ShowProblemBox(ctx, "can't open file " + std::string(name) + " file read-only");
  }
}

namespace {

void ShowWriteProtectedBox(ToolkitContext& ctx, std::string_view name) {
  ShowProblemBox(ctx,
                 "can't open file " + std::string(name) + " for output - disk write protected");
}

}  // namespace

void OpenTextForWriting(ToolkitContext& ctx, AtomicFileWriter& file, std::string_view name) {
  while (!file.Begin(ctx.dataFolder, DataFilePath(ctx, name))) ShowWriteProtectedBox(ctx, name);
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
    ShowProblemBox(ctx, problemText);
  }
}

std::string PromptNewName(ToolkitContext& ctx) {
  std::string text;
  // The 14-character prompt puts the field in columns 38 to 57, inside a frame from 23 to 58.
  // Escape leaves `text` empty, as does Enter with nothing typed.
  ReadTextField(ctx, {23, 13}, 20, "New Selection ", FrameStyle::kSingle, text);
  ClearScreen(ctx);
  return text.substr(0, 20);
}

void ShowMessageBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2,
                    std::string_view line3, std::string_view line4) {
  constexpr ColourPair kWhiteOnRed{pc_colour::kWhite, pc_colour::kRed};
  // The background goes first because the box is drawn over it. Nothing is cleared at the end, so
  // the box stays until the caller draws again.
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
