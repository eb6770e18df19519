// The printer set-up read from PRINTER.SP at start-up.
#pragma once
#include <string>

namespace spokepad {

struct PrinterSetup {
  bool printerDefined = false;
  std::string pageCodes;   // first line, PC bytes, sent at the top of each printed page
  std::string secondLine;  // held, sent by no report
};

}  // namespace spokepad
