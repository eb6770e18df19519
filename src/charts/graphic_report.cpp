#include "charts/graphic_report.h"

#include <optional>
#include <string>
#include <vector>

#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "choosing/report_choosers.h"
#include "choosing/report_lists.h"
#include "graphics/graphics.h"
#include "lists/name_list.h"
#include "rides/no_ride_data_box.h"
#include "rides/ride_file.h"
#include "toolkit/message_boxes.h"
#include "toolkit/retrying_file_openers.h"
#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

constexpr int kChartWaitMs = 20000;

// False after Escape. Without a bike list there is nothing to ask, and the
// report covers every bike.
bool ChooseBike(RideContext& ctx, std::optional<int>& bike) {
  bike.reset();
  if (!FileExists(ctx, NameListFileName(ListKind::Bike))) return true;
  // Read directly: a file that is there but cannot be read ends the program.
  std::vector<std::string> entries = ReadBikeFileEntries(ctx.dataFolder, kAllBikesEntry);
  std::optional<int> pick = ChooseReportBike(ctx, entries, {5, 28});
  if (!pick) return false;
  if (*pick != static_cast<int>(entries.size())) bike = *pick;  // the last is "All Bikes"
  return true;
}

}  // namespace

void ShowGraphicReport(RideContext& ctx) {
  ClearScreen(ctx);
  DrawShadedBackground(ctx);
  RideSelection selection;
  if (!ChooseBike(ctx, selection.bike)) return;
  std::optional<int> time = ChooseReportTime(ctx);
  if (!time) return;
  selection.time = *time;

  LoadRideTable(ctx);
  if (ctx.rides.rideCount() < 1) {
    ShowNoRideDataBox(ctx, NoRideDataBox{});
    return;
  }
  std::optional<ChartedRides> charted = ChartedRides::Select(ctx.rides, selection);
  if (!charted) {
    ShowMessageBox(ctx, "No Ride Data Found", "for this model Bike", "during this time",
                   "Please Try Again");
    return;
  }

  EnterGraphicsMode(ctx, CurrentGraphicsMode(ctx));
  // Any key, Escape too, only moves on to the next chart.
  // Each chart is built as it is shown: the first comes without waiting for
  // the other five.
  for (int number = 1; number <= kChartCount; ++number) {
    DrawRideChart(ctx, charted->Chart(number));
    WaitForKey(ctx, kChartWaitMs);
  }
  // Cleared first, so that leaving graphics shows no stale chooser.
  ClearScreen(ctx);
  ReturnToTextMode(ctx);
}

}  // namespace spokepad
