// Sending a report to the printer, and the notices about it.
#pragma once
#include <string_view>

#include "rides/ride_context.h"

namespace spokepad {

// One printing run: lines, each ended by CR LF, collected into one job. After
// the first failed write nothing more is sent and the job is dropped, so a
// printer or print service that is away never ends the program.
class PrintRun {
 public:
  explicit PrintRun(RideContext& ctx) : ctx_(ctx) {}
  void Line(std::string_view text);
  // Hands the job to the printer; false when any part of it failed.
  bool Finish();

 private:
  RideContext& ctx_;
  bool failed_ = false;
};

// The red " No Printer Defined " box with ten rising beeps, for nine seconds.
void ShowNoPrinterDefined(RideContext& ctx);
// The red " Check Printer " box over the current screen, with a falling
// sweep, for six seconds.
void ShowCheckPrinter(RideContext& ctx);

}  // namespace spokepad
