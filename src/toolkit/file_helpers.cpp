#include "toolkit/file_helpers.h"

#include <string>

#include "toolkit/toolkit.h"

namespace spokepad {

bool FileExists(const ToolkitContext& ctx, std::string_view name) {
  return FindDataFile(ctx.dataDir, name).has_value();
}

void ShowProblemBox(ToolkitContext& ctx, std::string_view message) {
  DrawFilledBox(ctx, 1, 1, 80, 25, 15, 4, 1);
  WriteCentered(ctx, 11, 15, 4, message);
  WriteCentered(ctx, 14, 15, 4, "Fix problem, then press any key to continue");
  ReadKey(ctx);
  ClearScreen(ctx);
}

void OpenTextForReading(ToolkitContext& ctx, TextReader& file, std::string_view name) {
  for (;;) {
    std::optional<std::filesystem::path> path = FindDataFile(ctx.dataDir, name);
    if (path) {
      if (std::optional<std::string> bytes = ReadWholeFile(*path)) {
        file = TextReader(std::move(*bytes));
        return;
      }
    }
    ShowProblemBox(ctx, "can't open file " + std::string(name) + " file read-only");
  }
}

void OpenTextForWriting(ToolkitContext& ctx, AtomicFileWriter& file, std::string_view name) {
  while (!file.Begin(DataFilePath(ctx, name), ctx.writeFaults)) {
    ShowProblemBox(ctx,
                   "can't open file " + std::string(name) + " for output - disk write protected");
  }
}

std::string PromptNewName(ToolkitContext& ctx) {
  std::string text;
  ReadTextField(ctx, 23, 13, 20, "New Selection ", 1, text);
  ClearScreen(ctx);
  return text.substr(0, 20);
}

void ShowMessageBox(ToolkitContext& ctx, std::string_view line1, std::string_view line2,
                    std::string_view line3, std::string_view line4) {
  FillArea(ctx, 1, 1, 80, 25, 15, 1, 177);
  DrawFilledBox(ctx, 10, 10, 70, 15, 15, 4, 1);
  WriteCentered(ctx, 11, 15, 4, line1);
  WriteCentered(ctx, 12, 15, 4, line2);
  WriteCentered(ctx, 13, 15, 4, line3);
  WriteCentered(ctx, 14, 15, 4, line4);
  WriteCentered(ctx, 24, 15, 1, " press any key to continue ");
  WaitForKey(ctx, 10000);
}

}  // namespace spokepad
