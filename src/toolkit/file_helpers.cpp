#include "toolkit/file_helpers.h"

#include <string>

#include "platform/pc_colour.h"
#include "toolkit/toolkit.h"

namespace spokepad {

bool FileExists(const ToolkitContext& ctx, std::string_view name) {
  return FindDataFile(ctx.dataFolder, name).has_value();
}

void ShowProblemBox(ToolkitContext& ctx, std::string_view message) {
  DrawFilledBox(ctx, 1, 1, 80, 25, pc_colour::kWhite, pc_colour::kRed, 1);
  WriteCentered(ctx, 11, pc_colour::kWhite, pc_colour::kRed, message);
  WriteCentered(ctx, 14, pc_colour::kWhite, pc_colour::kRed,
                "Fix problem, then press any key to continue");
  ReadKey(ctx);
  ClearScreen(ctx);
}

void OpenTextForReading(ToolkitContext& ctx, TextReader& file, std::string_view name) {
  for (;;) {
    std::optional<std::filesystem::path> path = FindDataFile(ctx.dataFolder, name);
    if (path) {
      if (std::optional<std::string> bytes =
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
  while (!replacement.Add(DataFilePath(ctx, name), bytes)) ShowWriteProtectedBox(ctx, name);
}

std::string PromptNewName(ToolkitContext& ctx) {
  std::string text;
  ReadTextField(ctx, 23, 13, 20, "New Selection ", 1, text);
  ClearScreen(ctx);
  return text.substr(0, 20);
}

void ShowMessageBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2,
                    std::string_view line3, std::string_view line4) {
  FillArea(ctx, 1, 1, 80, 25, pc_colour::kWhite, pc_colour::kBlue, 177);
  DrawFilledBox(ctx, 10, 10, 70, 15, pc_colour::kWhite, pc_colour::kRed, 1);
  WriteCentered(ctx, 11, pc_colour::kWhite, pc_colour::kRed, line1);
  WriteCentered(ctx, 12, pc_colour::kWhite, pc_colour::kRed, line2);
  WriteCentered(ctx, 13, pc_colour::kWhite, pc_colour::kRed, line3);
  WriteCentered(ctx, 14, pc_colour::kWhite, pc_colour::kRed, line4);
  WriteCentered(ctx, 24, pc_colour::kWhite, pc_colour::kBlue, " press any key to continue ");
  WaitForKey(ctx, 10000);
}

}  // namespace spokepad
