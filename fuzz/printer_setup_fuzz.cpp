// Any bytes as PRINTER.SP: the page codes and the held line are at most a
// line's length, hold no line end, and read the same from a file written
// back with them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "reports/printer_setup_file.h"

using namespace spokepad;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const PrinterSetup setup = ParsePrinterSetup(bytes);
  if (!setup.printerDefined) std::abort();
  for (const std::string& line : {setup.pageCodes, setup.secondLine}) {
    if (line.size() > kPrinterLineLength) std::abort();
    if (line.find_first_of("\r\x1a") != std::string::npos) std::abort();
  }
  const PrinterSetup again =
      ParsePrinterSetup(setup.pageCodes + "\r\n" + setup.secondLine + "\r\n");
  if (again.pageCodes != setup.pageCodes || again.secondLine != setup.secondLine) std::abort();
  return 0;
}
