// Sending a report to the printer, and the notices about it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "rides/ride_context.h"

namespace spokepad {

// One printing run: lines, each ended by CR LF, collected into one job. After
// the first failed write nothing more is sent and the job is dropped, so a
// printer or print service that is away never ends the program.
//
// A run with page codes is the text report's: its pages open with the
// printer set-up's page codes (the run's first line, and from the second page
// on the line before the form feed), and those lines go to the printer as
// printer codes, which only a raw printer is sent. A run without them (the
// summary) sends no codes.
class PrintRun {
 public:
  explicit PrintRun(RideContext& ctx, std::optional<std::string> pageCodes = std::nullopt)
      : ctx_(ctx), pageCodes_(std::move(pageCodes)) {}
  void Line(std::string_view text);
  // Hands the job to the printer; false when any part of it failed.
  bool Finish();
  // True once a line could not be written: nothing more of the run is sent.
  bool failed() const { return failed_; }

 private:
  void Send(std::string_view text, bool codes);
  void SendHeld(bool codes);

  RideContext& ctx_;
  std::optional<std::string> pageCodes_;
  // A line equal to the page codes, held until the next line tells whether
  // it opens a page (a form feed follows).
  std::optional<std::string> held_;
  bool first_ = true;
  bool failed_ = false;
};

// The red " No Printer Defined " box with ten rising beeps, for nine seconds.
void ShowNoPrinterDefined(RideContext& ctx);
// The red " Check Printer " box over the current screen, with a falling
// sweep, for six seconds.
void ShowCheckPrinter(RideContext& ctx);

}  // namespace spokepad
