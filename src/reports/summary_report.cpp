#include "reports/summary_report.h"

#include <algorithm>
#include <optional>

#include "build_config.h"
#include "choosing/report_lists.h"
#include "platform/number_text.h"
#include "platform/pc_colour_names.h"
#include "platform/runtime_error.h"
#include "reports/report_printing.h"
#include "rides/ride_chooser.h"
#include "rides/ride_figures.h"
#include "rides/ride_file.h"
#include "rides/ride_selection.h"
#include "rides/shown_distance.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

struct SummaryRun {
  explicit SummaryRun(RideContext& ctx) : printout(ctx) {}
  ReportBikeList bikes;
  int chosenMonth = 0;
  std::string monthEntry;
  // Every bike printed in this run goes into one job, handed over when the
  // run ends: a shared printer puts no one else's pages between the bikes,
  // and a printer that makes a file per job makes one file.
  PrintRun printout;
  bool anythingPrinted = false;
  // Set once the printer could not take a printout: nothing more is sent in
  // this run.
  bool printerFailed = false;
};

// False when the user left the chooser with Escape.
bool ChooseMonth(RideContext& ctx, SummaryRun& run) {
  std::vector<std::string> months = MonthEntries(YearEntry::Last);
  std::optional<int> pick = PickMonthEntry(ctx, "Which MONTH would you like to Review?", months);
  if (!pick) return false;
  run.chosenMonth = *pick;
  run.monthEntry = months[static_cast<size_t>(*pick - 1)];
  return true;
}

void PrintFigures(RideContext& ctx, SummaryRun& run, std::string_view bikeEntry,
                  const std::vector<std::string>& figures) {
  if (run.printerFailed) return;
  for (const std::string& line : SummaryPrintout(bikeEntry, run.monthEntry, figures))
    run.printout.Line(line);
  run.anythingPrinted = true;
  if (run.printout.failed()) {
    run.printerFailed = true;
    ShowCheckPrinter(ctx);
  }
}

// Hands the run's one job to the printer, once the rider has seen every bike.
void FinishPrinting(RideContext& ctx, SummaryRun& run) {
  if (!run.anythingPrinted) return;
  // A printer that already refused the bytes has had its box; the job is
  // dropped without a second one.
  const bool sent = run.printout.Finish();
  if (!sent && !run.printerFailed) ShowCheckPrinter(ctx);
}

// One bike's screen; false when there are no rides at all.
bool ShowBike(RideContext& ctx, SummaryRun& run, int bike) {
  LoadRideTable(ctx);
  if (ctx.rides.rideCount() == 0) {
    DrawFilledBox(ctx, {1, 1, 80, 25}, {pc_colour::kWhite, pc_colour::kRed}, FrameStyle::kSingle);
    WriteCentered(ctx, 12, {pc_colour::kWhite, pc_colour::kRed}, " No Rides Found ");
    WaitForKey(ctx, 4000);
    return false;
  }
  std::string_view bikeEntry = run.bikes.entries[static_cast<size_t>(bike - 1)];
  std::vector<std::string> figures =
      SummaryFigureLines(ctx.rides, bike, run.bikes.allBikesIndex(), run.chosenMonth,
                         run.monthEntry, ctx.display.units);
  DrawFilledBox(ctx, {15, 4, 65, 20}, {pc_colour::kWhite, pc_colour::kBlue}, FrameStyle::kSingle);
  if (!figures.empty()) {
    WriteCentered(ctx, 7, {pc_colour::kWhite, pc_colour::kBlue},
                  "Totals for " + std::string(bikeEntry));
    for (size_t i = 0; i < figures.size(); ++i)
      WriteCentered(ctx, 10 + 2 * static_cast<int>(i), {pc_colour::kWhite, pc_colour::kBlue},
                    figures[i]);
    WriteCentered(ctx, 24, {pc_colour::kWhite, pc_colour::kRed},
                  " press P to print, any other key to continue ");
  } else {
    WriteCentered(ctx, 10, {pc_colour::kWhite, pc_colour::kBlue},
                  "No Rides found for " + std::string(bikeEntry));
    WriteCentered(ctx, 12, {pc_colour::kWhite, pc_colour::kBlue}, "during " + run.monthEntry);
    WriteCentered(ctx, 24, {pc_colour::kWhite, pc_colour::kRed},
                  "          press any key to continue          ");
  }
  KeyCode key = ReadKey(ctx);
  if ((key == 'P' || key == 'p') && !figures.empty()) PrintFigures(ctx, run, bikeEntry, figures);
  return true;
}

}  // namespace

std::vector<std::string> SummaryFigureLines(const RideTable& rides, int bike, int allBikesIndex,
                                            int chosenMonth, std::string_view monthEntry,
                                            DistanceUnit unit) {
  const RideSelection selection = RideSelection::FromBikeEntry(bike, allBikesIndex, chosenMonth);
  RunningTotals totals;
  for (const RideRecord& ride : rides.slots) {
    if (IsSelected(ride, selection)) totals.Add(ride);
  }
  return SummaryFigureLines(totals, monthEntry, unit);
}

namespace {

// Adds a ride to the totals of its bike and of all bikes, when its month counts.
void AddToTotalsOfEveryBike(std::vector<RunningTotals>& totals, const RideRecord& ride,
                            int allBikesIndex, int chosenMonth) {
  if (chosenMonth != kWholeYear && ride.month != chosenMonth) return;
  // A position past the names (or before them) counts under all bikes only,
  // as the pass for a single bike never selects it.
  const ExtendedParts hours = RidingHoursParts(ride);
  const ExtendedParts miles = PartsOf(ride.miles);
  if (ride.bike >= 1 && ride.bike < allBikesIndex)
    totals[static_cast<size_t>(ride.bike - 1)].Add(hours, miles);
  totals.back().Add(hours, miles);
}

std::vector<RunningTotals> EmptyTotalsOfEveryBike(int allBikesIndex) {
  return std::vector<RunningTotals>(static_cast<size_t>(std::max(allBikesIndex, 1)));
}

}  // namespace

std::vector<RunningTotals> SummaryTotalsOfEveryBike(const RideTable& rides, int allBikesIndex,
                                                    int chosenMonth) {
  std::vector<RunningTotals> totals = EmptyTotalsOfEveryBike(allBikesIndex);
  for (const RideRecord& ride : rides.slots)
    AddToTotalsOfEveryBike(totals, ride, allBikesIndex, chosenMonth);
  return totals;
}

std::vector<std::string> SummaryFigureLines(const RunningTotals& totals,
                                            std::string_view monthEntry, DistanceUnit unit) {
  if (totals.ridesCounted == 0) return {};
  std::string month(monthEntry);
  std::optional<long double> speed = totals.AverageSpeed();
  if (speed) speed = ShownDistance(*speed, unit);
  // The hours and miles lines have two spaces before the month, the others
  // one: those two months stand a column further right, as always (and
  // the kilometres' words are as wide as the miles').
  const std::string distanceWords =
      unit == DistanceUnit::Kilometres ? "Total Km Ridden for     " : "Total Miles Ridden for  ";
  return {"Total Average Speed for " + month + "  " + SpeedText(speed, 8, 2),
          "Total Hours Ridden for  " + month + "  " + RealText(totals.TotalHours(), 8, 2),
          distanceWords + month + "  " + RealText(ShownDistance(totals.TotalMiles(), unit), 8, 1),
          "Total Rides Made during " + month + "  " + IntegerText(totals.ridesCounted, 8)};
}

std::vector<std::string> SummaryPrintout(std::string_view bikeEntry, std::string_view monthEntry,
                                         const std::vector<std::string>& figures) {
  std::vector<std::string> lines{
      "REPORT FOR " + std::string(kOwnerName) + " AS OF " + std::string(monthEntry), " ",
      "Totals for " + std::string(bikeEntry)};
  lines.insert(lines.end(), figures.begin(), figures.end());
  lines.emplace_back(" ");
  lines.emplace_back(" ");
  return lines;
}

void ShowSummaryReport(RideContext& ctx) {
  SummaryRun run(ctx);
  if (!ChooseMonth(ctx, run)) return;
  run.bikes = ReadReportBikeList(ctx.dataFolder);
  for (int bike = 1; bike <= run.bikes.allBikesIndex(); ++bike) {
    // Shaded afresh for every bike: a figure too wide for the box (from a
    // file written elsewhere) runs over the shading, and must not stay beside
    // the next bike's figures.
    DrawShadedBackground(ctx);
    if (!ShowBike(ctx, run, bike)) break;
  }
  FinishPrinting(ctx, run);
}

}  // namespace spokepad
