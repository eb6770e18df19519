/*
 * Sends a report's lines to the printer as one job and shows the two printer notices.
 * PrintRun::Line passes each line to Send, which adds the line end and remembers the first
 * failure; Finish then ends the job or abandons it. With page codes set, a line equal to them is
 * held back one step, because only the line after it tells whether it is codes or plain text.
 */
#include "reports/report_printing.h"

#include <string>

#include "choosing/report_lists.h"
#include "platform/pc_colour_names.h"
#include "toolkit/present.h"
#include "toolkit/toolkit.h"
#include "toolkit/warning_box.h"

namespace spokepad {

namespace {

constexpr std::string_view kFormFeedLine = "\x0c";
// The inside of the Check Printer box (columns 21 to 59) less a column each side.
constexpr size_t kReasonWidth = 37;

}  // namespace

void PrintRun::Send(std::string_view text, bool codes) {
  if (failed_) return;
  std::string line(text);
  line += "\r\n";
  const bool written = codes ? ctx_.printer.WritePrinterCodes(line) : ctx_.printer.Write(line);
  if (!written) failed_ = true;
}

void PrintRun::SendHeld(bool codes) {
  if (!held_) return;
  Send(*held_, codes);
  held_.reset();
}

void PrintRun::Line(std::string_view text) {
  const bool first = first_;
  first_ = false;
  if (!pageCodes_) {
    Send(text, false);
    return;
  }
  // A form feed now means the held line opened a page, so it goes out as codes; before any other
  // line it was ordinary text.
  SendHeld(text == kFormFeedLine);
  if (first) {
    // The run's first line needs no form feed after it to count as page codes, so it is never
    // held.
    Send(text, text == *pageCodes_);
  } else if (text == *pageCodes_) {
    held_ = std::string(text);
  } else {
    Send(text, false);
  }
}

bool PrintRun::Finish() {
  // Nothing follows a line still held here, so it goes out as text, and before failed_ is read,
  // since this write can fail too.
  SendHeld(false);
  if (failed_) {
    ctx_.printer.AbandonJob();
    return false;
  }
  return ctx_.printer.EndJob();
}

void ShowNoPrinterDefined(RideContext& ctx) {
  ShowWarningBox(ctx, " No Printer Defined ", "   Please refer to  ", "    documentation   ");
}

void ShowCheckPrinter(RideContext& ctx) {
  DrawFilledBox(ctx, {20, 10, 60, 14}, {pc_colour::kWhite, pc_colour::kRed}, FrameStyle::kSingle);
  WriteCentered(ctx, 12, {pc_colour::kWhite, pc_colour::kRed}, " Check Printer ");
  // The print service's reason, on the line below, within the frame.
  std::string reason = ctx.printer.NotReadyReason();
  if (!reason.empty()) {
    if (reason.size() > kReasonWidth) reason.resize(kReasonWidth);
    WriteCentered(ctx, 13, {pc_colour::kWhite, pc_colour::kRed}, reason);
  }
  PresentScreen(ctx);
  for (int k = 1; k <= 20; ++k) ctx.speaker.Tone(305 - 5 * k, 10);
  ctx.speaker.Silence(0);
  WaitForKey(ctx, 6000);
}

}  // namespace spokepad
