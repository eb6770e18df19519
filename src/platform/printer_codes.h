// The printer's codes as PRINTER.SP gives them (the page codes and the held
// second line), read once at start-up (reports/printer_setup_file.h reads the
// file) and held by the machine beside the printer they set up.
#pragma once
#include <string>

namespace spokepad {

struct PrinterSetup {
  bool printerDefined = false;
  std::string pageCodes;   // first line, PC bytes, sent at the top of each printed page
  std::string secondLine;  // held, sent by no report
};

}  // namespace spokepad
