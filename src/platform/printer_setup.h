// The printer's set-up as PRINTER.SP gives it, read once at start-up
// (reports/printer_setup.h reads it) and held by the machine beside the
// printer it sets up.
#pragma once
#include <string>

namespace spokepad {

struct PrinterSetup {
  bool printerDefined = false;
  std::string pageCodes;   // first line, PC bytes, sent at the top of each printed page
  std::string secondLine;  // held, sent by no report
};

}  // namespace spokepad
