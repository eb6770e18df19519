#include "reports/report_printing.h"

#include <string>

#include "platform/pc_colour.h"
#include "reports/report_lists.h"
#include "toolkit/present.h"
#include "toolkit/toolkit.h"
#include "toolkit/warning_tones.h"

namespace spokepad {

void PrintRun::Line(std::string_view text) {
  if (failed_) return;
  std::string line(text);
  line += "\r\n";
  if (!ctx_.printer.Write(line)) failed_ = true;
}

bool PrintRun::Finish() {
  if (failed_) {
    ctx_.printer.AbandonJob();
    return false;
  }
  return ctx_.printer.EndJob();
}

void ShowNoPrinterDefined(RideContext& ctx) {
  DrawShadedBackground(ctx);
  DrawFilledBox(ctx, 20, 10, 60, 14, pc_colour::kWhite, pc_colour::kRed, 1);
  WriteCentered(ctx, 11, pc_colour::kWhite, pc_colour::kRed, " No Printer Defined ");
  WriteCentered(ctx, 12, pc_colour::kWhite, pc_colour::kRed, "   Please refer to  ");
  WriteCentered(ctx, 13, pc_colour::kWhite, pc_colour::kRed, "    documentation   ");
  WarnWithRisingTones(ctx);
}

void ShowCheckPrinter(RideContext& ctx) {
  DrawFilledBox(ctx, 20, 10, 60, 14, pc_colour::kWhite, pc_colour::kRed, 1);
  WriteCentered(ctx, 12, pc_colour::kWhite, pc_colour::kRed, " Check Printer ");
  PresentScreen(ctx);
  for (int k = 1; k <= 20; ++k) ctx.speaker.Tone(305 - 5 * k, 10);
  ctx.speaker.Silence(0);
  WaitForKey(ctx, 6000);
}

}  // namespace spokepad
