#include "reports/printer_setup_file.h"

#include <optional>

#include "storage/data_files.h"
#include "toolkit/message_boxes.h"
#include "toolkit/retrying_file_openers.h"

namespace spokepad {

namespace {

// Reads one line from `pos`: up to kPrinterLineLength bytes kept, the rest of
// the line skipped, then the line end (CR and a LF right after it) passed.
std::string ReadSetupLine(std::string_view text, size_t& pos) {
  std::string line;
  while (pos < text.size() && text[pos] != '\r') {
    if (line.size() < kPrinterLineLength) line.push_back(text[pos]);
    ++pos;
  }
  if (pos < text.size()) {
    ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return line;
}

}  // namespace

PrinterSetup ParsePrinterSetup(std::string_view bytes) {
  std::string_view text = bytes.substr(0, bytes.find('\x1a'));
  size_t pos = 0;
  PrinterSetup setup;
  setup.printerDefined = true;
  setup.pageCodes = ReadSetupLine(text, pos);
  setup.secondLine = ReadSetupLine(text, pos);
  return setup;
}

void LoadPrinterSetup(ToolkitContext& ctx) {
  ctx.printerSetup = PrinterSetup{};
  if (!FileExists(ctx, kPrinterSetupFileName)) return;
  ctx.printerSetup.printerDefined = true;
  for (;;) {
    std::optional<std::filesystem::path> path = FindDataFile(ctx.dataFolder, kPrinterSetupFileName);
    if (path) {
      if (SystemResult<std::string> bytes =
              ReadWholeFile(ctx.dataFolder, *path, kMaxTextFileSize)) {
        ctx.printerSetup = ParsePrinterSetup(*bytes);
        return;
      }
    }
    ShowProblemBox(ctx, "can't open printer.sp");
  }
}

}  // namespace spokepad
