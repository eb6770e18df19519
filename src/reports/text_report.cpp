#include "reports/text_report.h"

#include <optional>
#include <string>
#include <vector>

#include "build_config.h"
#include "choosing/report_choosers.h"
#include "choosing/report_lists.h"
#include "lists/name_list.h"
#include "platform/pc_colour_names.h"
#include "reports/printer_setup_file.h"
#include "reports/report_printing.h"
#include "reports/text_report_lines.h"
#include "reports/text_report_printout.h"
#include "rides/no_ride_data_box.h"
#include "rides/ride_file.h"
#include "rides/ride_selection.h"
#include "toolkit/retrying_file_openers.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

// What one run of the report has chosen and loaded.
struct TextReportRun {
  NameList starts, destinations, routes;
  ReportBikeList bikes;
  RideSelection selection;
  std::string title;

  bool Selects(const RideRecord& ride) const { return IsSelected(ride, selection); }
};

// An empty ride file gets the narrower box before the listing, a choice that
// finds no ride the wider one after it.
constexpr NoRideDataBox kEmptyRideFile{25, 55};
constexpr NoRideDataBox kNothingChosen{20, 60};

void PromptForNextPage(RideContext& ctx) {
  WriteCentered(ctx, 24, {pc_colour::kYellow, pc_colour::kBlue}, "press any key to continue");
  ReadKey(ctx);
}

// False when the user left a chooser with Escape.
bool ChooseBikeAndTime(RideContext& ctx, TextReportRun& run) {
  DrawShadedBackground(ctx);
  int bike = run.bikes.allBikesIndex();
  if (run.bikes.fileFound) {
    std::optional<int> picked = ChooseReportBike(ctx, run.bikes.entries, {3, 30});
    if (!picked) return false;
    bike = *picked;
  }
  std::optional<int> time = ChooseReportTime(ctx);
  if (!time) return false;
  run.selection = RideSelection::FromBikeEntry(bike, run.bikes.allBikesIndex(), *time);
  return true;
}

// The screen listing; gives the number of rides shown.
int ListOnScreen(RideContext& ctx, const TextReportRun& run) {
  RunningTotals totals;
  int rowsOnPage = 0;
  int rowsShown = 0;
  if (ctx.rides.rideCount() < 1) ShowNoRideDataBox(ctx, kEmptyRideFile);
  for (const RideRecord& ride : ctx.rides.slots) {
    if (!run.Selects(ride)) continue;
    if (rowsOnPage == 0) {
      DrawFilledBox(ctx, {1, 1, 80, 25}, {pc_colour::kWhite, pc_colour::kBlue},
                    FrameStyle::kSingle);
      WriteCentered(ctx, 2, {pc_colour::kWhite, pc_colour::kBlue}, run.title);
      std::vector<std::string> heading = ScreenHeadingLines(ctx.display);
      for (size_t i = 0; i < heading.size(); ++i)
        WriteCentered(ctx, 4 + static_cast<int>(i), {pc_colour::kWhite, pc_colour::kBlue},
                      heading[i]);
    }
    ++rowsOnPage;
    totals.Add(ride);
    WriteCentered(ctx, rowsOnPage + 6, {pc_colour::kWhite, pc_colour::kBlue},
                  ScreenLine(ride, totals, ctx.display));
    ++rowsShown;
    if (rowsOnPage >= kScreenRowsPerPage) {
      PromptForNextPage(ctx);
      rowsOnPage = 0;
    }
  }
  if (rowsOnPage != 0) PromptForNextPage(ctx);
  return rowsShown;
}

// The printed list: the same rides and totals, with names, in pages of 56.
// False when the printer could not take it.
bool Print(RideContext& ctx, const TextReportRun& run) {
  PrintRun printout(ctx, ctx.printerSetup.pageCodes);
  const TextReportNames names{run.starts, run.destinations, run.routes, run.bikes};
  PrintTextReportPages(
      ctx.rides, run.selection, names, ctx.printerSetup.pageCodes, run.title,
      [&](const PrintedPage& page) {
        for (const std::string& line : page) printout.Line(line);
      },
      ctx.display);
  return printout.Finish();
}

void OfferPrinting(RideContext& ctx, const TextReportRun& run) {
  DrawShadedBackground(ctx);
  WriteCentered(ctx, 11, {pc_colour::kWhite, pc_colour::kRed}, " Press P to Print Hard Copy ");
  WriteCentered(ctx, 12, {pc_colour::kWhite, pc_colour::kRed},
                " (lists all mileages and to-date totals) ");
  KeyCode key = ReadKey(ctx);
  if (key != 'P' && key != 'p') return;
  if (!ctx.printerSetup.printerDefined) {
    ShowNoPrinterDefined(ctx);
    return;
  }
  // Asked once; printing is not retried.
  if (ctx.printer.Status() != kPrinterReady) {
    ShowCheckPrinter(ctx);
    return;
  }
  if (!Print(ctx, run)) ShowCheckPrinter(ctx);
}

}  // namespace

void ShowTextReport(RideContext& ctx) {
  TextReportRun run;
  // The lists only name places and routes on paper; a missing file is an
  // empty list, not created here.
  run.starts = LoadNameList(ctx, ListKind::Start, NewEntryText(ListKind::Start), false);
  run.destinations =
      LoadNameList(ctx, ListKind::Destination, NewEntryText(ListKind::Destination), false);
  run.routes = LoadNameList(ctx, ListKind::Route, NewEntryText(ListKind::Route), false);
  run.bikes = ReadReportBikeList(ctx.dataFolder);
  if (!ChooseBikeAndTime(ctx, run)) return;
  if (!FileExists(ctx, kRideFileName)) return;
  ReadRideTableOrStop(ctx);
  std::vector<std::string> times = TextReportTimeList();
  const int time = run.selection.time;
  run.title = TextReportTitle(time, times[static_cast<size_t>(time - 1)], kOwnerName);
  if (ListOnScreen(ctx, run) > 0) {
    OfferPrinting(ctx, run);
  } else {
    ShowNoRideDataBox(ctx, kNothingChosen);
  }
}

}  // namespace spokepad
