#include "reports/text_report.h"

#include <string>
#include <vector>

#include "build_config.h"
#include "lists/name_list.h"
#include "platform/pc_colour.h"
#include "reports/printer_setup.h"
#include "reports/report_lists.h"
#include "reports/report_printing.h"
#include "reports/text_report_lines.h"
#include "rides/ride_file.h"
#include "toolkit/file_helpers.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

constexpr int kPrinterReadyStatus = 144;

// What one run of the report has chosen and loaded.
struct TextReportRun {
  NameList starts, destinations, routes;
  ReportBikeList bikes;
  int chosenBike = 0;  // bikes.allBikesIndex() for every bike
  int chosenTime = 0;
  std::string title;

  bool Selects(const RideRecord& ride) const {
    return (ride.month == chosenTime || chosenTime == kWholeYear) &&
           (ride.bike == chosenBike || chosenBike == bikes.allBikesIndex());
  }
};

void ShowNoRideDataBox(ReportContext& ctx, int left, int right) {
  DrawShadedBackground(ctx);
  DrawFilledBox(ctx, left, 11, right, 15, pc_colour::kWhite, pc_colour::kRed, 1);
  WriteCentered(ctx, 12, pc_colour::kWhite, pc_colour::kRed, std::string(20, ' '));
  WriteCentered(ctx, 13, pc_colour::kWhite, pc_colour::kRed, " No Ride Data Found ");
  WriteCentered(ctx, 14, pc_colour::kWhite, pc_colour::kRed, std::string(20, ' '));
  WaitForKey(ctx, 4000);
}

void PromptForNextPage(ReportContext& ctx) {
  WriteCentered(ctx, 24, pc_colour::kYellow, pc_colour::kBlue, "press any key to continue");
  ReadKey(ctx);
}

// False when the user left a chooser with Escape.
bool ChooseBikeAndTime(ReportContext& ctx, TextReportRun& run) {
  DrawShadedBackground(ctx);
  run.chosenBike = run.bikes.allBikesIndex();
  if (run.bikes.fileFound) {
    WriteCentered(ctx, 3, pc_colour::kWhite, pc_colour::kBlue, "Choose BIKE ridden");
    ctx.toolkit.pickList.left = 30;
    ctx.toolkit.pickList.top = 9;
    PickResult bike = PickFromList(ctx, run.bikes.entries, 20);
    if (bike.lastKey == keys::kEscape) return false;
    run.chosenBike = bike.index;
  }
  DrawShadedBackground(ctx);
  ctx.toolkit.pickList.visibleRows = 13;
  ctx.toolkit.pickList.left = 36;
  ctx.toolkit.pickList.top = 9;
  WriteCentered(ctx, 5, pc_colour::kWhite, pc_colour::kBlue, "Choose time for report");
  std::vector<std::string> times = TextReportTimeList();
  PickResult time = PickFromList(ctx, times, 20);
  if (time.lastKey == keys::kEscape) return false;
  run.chosenTime = time.index;
  return true;
}

// The screen listing; gives the number of rides shown.
int ListOnScreen(ReportContext& ctx, const TextReportRun& run) {
  RunningTotals totals;
  int rowsOnPage = 0;
  int rowsShown = 0;
  if (ctx.rides.rideCount() < 1) ShowNoRideDataBox(ctx, 25, 55);
  for (const RideRecord& ride : ctx.rides.slots) {
    if (!run.Selects(ride)) continue;
    if (rowsOnPage == 0) {
      DrawFilledBox(ctx, 1, 1, 80, 25, pc_colour::kWhite, pc_colour::kBlue, 1);
      WriteCentered(ctx, 2, pc_colour::kWhite, pc_colour::kBlue, run.title);
      std::vector<std::string> heading = ScreenHeadingLines();
      for (size_t i = 0; i < heading.size(); ++i)
        WriteCentered(ctx, 4 + static_cast<int>(i), pc_colour::kWhite, pc_colour::kBlue,
                      heading[i]);
    }
    ++rowsOnPage;
    totals.Add(ride);
    WriteCentered(ctx, rowsOnPage + 6, pc_colour::kWhite, pc_colour::kBlue,
                  ScreenLine(ride, totals));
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
bool Print(ReportContext& ctx, const TextReportRun& run) {
  PrintRun printout(ctx);
  RunningTotals totals;
  int rowsOnPage = 0;
  int pageCount = 0;
  for (const RideRecord& ride : ctx.rides.slots) {
    if (!run.Selects(ride)) continue;
    if (rowsOnPage == 0) {
      ++pageCount;
      for (const std::string& line :
           PrintedPageOpening(pageCount, ctx.printerSetup.pageCodes, run.title))
        printout.Line(line);
    }
    ++rowsOnPage;
    totals.Add(ride);
    PrintedNames names{NameAt(run.starts, ride.start), NameAt(run.destinations, ride.destination),
                       NameAt(run.routes, ride.route), run.bikes.PrintedName(ride.bike)};
    printout.Line(PrintedLine(ride, totals, names));
    if (rowsOnPage >= kPrintedRowsPerPage) rowsOnPage = 0;
  }
  return printout.Finish();
}

void OfferPrinting(ReportContext& ctx, const TextReportRun& run) {
  DrawShadedBackground(ctx);
  WriteCentered(ctx, 11, pc_colour::kWhite, pc_colour::kRed, " Press P to Print Hard Copy ");
  WriteCentered(ctx, 12, pc_colour::kWhite, pc_colour::kRed,
                " (lists all mileages and to-date totals) ");
  KeyCode key = ReadKey(ctx);
  if (key != 'P' && key != 'p') return;
  if (!ctx.printerSetup.printerDefined) {
    ShowNoPrinterDefined(ctx);
    return;
  }
  // Asked once; printing is not retried.
  if (ctx.printer.Status() != kPrinterReadyStatus) {
    ShowCheckPrinter(ctx);
    return;
  }
  if (!Print(ctx, run)) ShowCheckPrinter(ctx);
}

}  // namespace

void ShowTextReport(ReportContext& ctx) {
  TextReportRun run;
  // The lists only name places and routes on paper; a missing file is an
  // empty list, not created here.
  run.starts = LoadNameList(ctx, ListKind::Start, NewEntryText(ListKind::Start), false);
  run.destinations =
      LoadNameList(ctx, ListKind::Destination, NewEntryText(ListKind::Destination), false);
  run.routes = LoadNameList(ctx, ListKind::Route, NewEntryText(ListKind::Route), false);
  run.bikes = ReadReportBikeList(ctx);
  if (!ChooseBikeAndTime(ctx, run)) return;
  if (!FileExists(ctx, kRideFileName)) return;
  ReadRideTableOrStop(ctx);
  std::vector<std::string> times = TextReportTimeList();
  run.title =
      TextReportTitle(run.chosenTime, times[static_cast<size_t>(run.chosenTime - 1)], kOwnerName);
  if (ListOnScreen(ctx, run) > 0) {
    OfferPrinting(ctx, run);
  } else {
    ShowNoRideDataBox(ctx, 20, 60);
  }
}

}  // namespace spokepad
