#include "charts/graphic_report.h"

#include <optional>
#include <string>
#include <vector>

#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "graphics/graphics.h"
#include "lists/name_list.h"
#include "platform/pc_colour.h"
#include "reports/report_lists.h"
#include "rides/ride_file.h"
#include "toolkit/file_helpers.h"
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
  std::vector<std::string> entries = ReadBikeFileEntries(ctx, kAllBikesEntry);
  WriteCentered(ctx, 5, pc_colour::kWhite, pc_colour::kBlue, "Choose BIKE ridden");
  ctx.toolkit.pickList.left = 28;
  ctx.toolkit.pickList.top = 9;
  PickResult pick = PickFromList(ctx, entries, kNameLength);
  if (pick.lastKey == keys::kEscape) return false;
  if (pick.index != static_cast<int>(entries.size())) bike = pick.index;
  return true;
}

bool ChooseTime(RideContext& ctx, int& time) {
  DrawShadedBackground(ctx);
  WriteCentered(ctx, 5, pc_colour::kWhite, pc_colour::kBlue, "Choose time for report");
  ctx.toolkit.pickList.visibleRows = 13;
  ctx.toolkit.pickList.left = 36;
  ctx.toolkit.pickList.top = 9;
  std::vector<std::string> entries = TextReportTimeList();
  PickResult pick = PickFromList(ctx, entries, kNameLength);
  if (pick.lastKey == keys::kEscape) return false;
  time = pick.index;
  return true;
}

void ShowNoRideDataBox(RideContext& ctx) {
  DrawShadedBackground(ctx);
  DrawFilledBox(ctx, 25, 11, 55, 15, pc_colour::kWhite, pc_colour::kRed, 1);
  const std::string blanks(20, ' ');
  WriteCentered(ctx, 12, pc_colour::kWhite, pc_colour::kRed, blanks);
  WriteCentered(ctx, 13, pc_colour::kWhite, pc_colour::kRed, " No Ride Data Found ");
  WriteCentered(ctx, 14, pc_colour::kWhite, pc_colour::kRed, blanks);
  WaitForKey(ctx, 4000);
}

}  // namespace

void ShowGraphicReport(RideContext& ctx) {
  ClearScreen(ctx);
  DrawShadedBackground(ctx);
  RideSelection selection;
  if (!ChooseBike(ctx, selection.bike)) return;
  if (!ChooseTime(ctx, selection.time)) return;

  LoadRideTable(ctx);
  if (ctx.rides.rideCount() < 1) {
    ShowNoRideDataBox(ctx);
    return;
  }
  std::vector<RideChart> charts = BuildRideCharts(ctx.rides, selection);
  if (charts.empty()) {
    ShowMessageBox(ctx, "No Ride Data Found", "for this model Bike", "during this time",
                   "Please Try Again");
    return;
  }

  EnterGraphicsMode(ctx, CurrentGraphicsMode(ctx));
  // Any key, Escape too, only moves on to the next chart.
  for (const RideChart& chart : charts) {
    DrawRideChart(ctx, chart);
    WaitForKey(ctx, kChartWaitMs);
  }
  // Cleared first, so that leaving graphics shows no stale chooser.
  ClearScreen(ctx);
  ReturnToTextMode(ctx);
}

}  // namespace spokepad
