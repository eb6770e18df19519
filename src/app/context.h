// The one object that holds the program-wide state and the devices: each
// layer's context in turn (machine, graphics, toolkit, rides, printer set-up)
// and what only the program as a whole needs. Nothing else is global.
#pragma once
#include <string>
#include <vector>

#include "reports/report_context.h"

namespace spokepad {

struct Context : ReportContext {
  using ReportContext::ReportContext;

  // Lines for standard output once the terminal is back (graphics failures).
  std::vector<std::string> exitOutput;
};

}  // namespace spokepad
