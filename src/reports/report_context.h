// The ride context with the printer set-up read at start-up: what the
// printing reports work on.
#pragma once
#include "reports/printer_setup.h"
#include "rides/ride_context.h"

namespace spokepad {

struct ReportContext : RideContext {
  using RideContext::RideContext;

  PrinterSetup printerSetup;
};

}  // namespace spokepad
