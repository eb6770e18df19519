// chart N: one chart of the graphic report drawn in the VGA mode, as the
// terminal is sent it, written as a PNG picture.
#include <iostream>
#include <stdexcept>

#include "app/context.h"
#include "app/graphics_startup.h"
#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "cli/commands.h"
#include "cli/diary_folder.h"
#include "cli/report_choice.h"
#include "graphics/graphics.h"
#include "linux/png_writer.h"
#include "linux/system_clock.h"
#include "platform/shown_text.h"
#include "platform/silent_devices.h"

namespace spokepad {

namespace {

// Graphics in the VGA driver's highest mode (640x480, 16 colours), started as
// the program's start-up leaves them on a colour terminal that shows pixels.
bool StartVgaGraphics(Context& ctx) {
  if (!InstallGraphicsImages(ctx)) return false;
  GraphicsSetup& setup = ctx.graphicsSetup;
  setup.driver = driver_number::kVga;
  const ModeRange modes = QueryModeRange(ctx, setup.driver);
  setup.lowMode = modes.low;
  setup.highMode = modes.high;
  DriverAndMode chosen{setup.driver, setup.highMode};
  InitGraph(ctx, chosen, "");
  setup.mode = chosen.mode;
  return LastGraphicsError(ctx) == graphics_error::kOk;
}

}  // namespace

int RunChart(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  std::optional<int> time = TimeIndexOf(line.time);
  if (!time) {
    streams.err << "spokepad: " << UnknownTimeLine(*line.time) << '\n';
    return exit_code::kUsage;
  }
  const ReportBikeList bikes = ReadReportBikeList(folder);
  std::optional<int> bike = BikeIndexOf(bikes, line.bike);
  if (!bike) {
    streams.err << "spokepad: " << UnknownBikeLine(bikes, *line.bike) << '\n';
    return exit_code::kUsage;
  }
  const RideSelection selection = RideSelection::FromBikeEntry(*bike, bikes.allBikesIndex(), *time);

  SystemClock clock;
  UnshownConsole console{clock};
  SilentSpeaker speaker;
  NoPrinter printer;
  OffscreenPictureDisplay display;
  Context ctx(Devices{console, clock, speaker, printer, display}, folder);
  ctx.display = line.display;
  // Only the chart asked for is worked out, straight from the ride file's
  // pieces as they are read: no table of the rides is held, and the
  // values are worked out once, before the drawing.
  const std::optional<RideChart> chart = ChartedRides::ChartOf(
      [&folder](const std::function<void(std::span<const RideRecord>)>& take) {
        ReadDiaryRideRuns(folder, take);
      },
      DiaryRideFileCapacity(folder), selection, line.chartNumber);
  if (!chart) {
    streams.err << "spokepad: no rides for this choice; no chart drawn\n";
    return exit_code::kFailure;
  }
  if (!StartVgaGraphics(ctx)) {
    for (const std::string& output : ctx.exitOutput) streams.err << output << '\n';
    streams.err << "spokepad: graphics error " << GraphicsErrorText(LastGraphicsError(ctx)) << '\n';
    return exit_code::kInternal;
  }
  DrawRideChart(ctx, *chart);
  return WriteOutputFile(*line.output, EncodePng(ctx.graphics.frame), streams);
}

}  // namespace spokepad
