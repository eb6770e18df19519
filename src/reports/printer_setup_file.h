// Reading the printer set-up from PRINTER.SP at start-up.
#pragma once
#include <string>
#include <string_view>

#include "platform/printer_codes.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

inline constexpr std::string_view kPrinterSetupFileName = "PRINTER.SP";
// Characters kept of a line of PRINTER.SP; the rest of a longer line is skipped.
inline constexpr size_t kPrinterLineLength = 255;

// Fills ctx.printerSetup: a printer is defined when PRINTER.SP exists. A file
// that exists but cannot be read brings up the problem box until it can.
void LoadPrinterSetup(ToolkitContext& ctx);

// The first two lines of PRINTER.SP's bytes. A line ends at a carriage return
// (with a line feed right after it); any other byte, a lone line feed
// included, belongs to the line, so printer codes pass unchanged. Byte 26
// ends the text.
PrinterSetup ParsePrinterSetup(std::string_view bytes);

}  // namespace spokepad
