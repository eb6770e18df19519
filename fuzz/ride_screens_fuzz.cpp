// Any ride file through every place that shows rides: the entry form (its
// values and speed bar), the chooser's lines, the text report's screen and
// printed lines, the summary's figures, and the six charts built and drawn.
// None may end with a run-time error or undefined behaviour, and a screen
// line wider than the screen must start at column 1.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/context.h"
#include "app/graphics_startup.h"
#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "graphics/graphics.h"
#include "linux/posix_data_folder.h"
#include "platform/silent_devices.h"
#include "reports/summary_report.h"
#include "reports/text_report_lines.h"
#include "rides/ride_chooser.h"
#include "rides/ride_entry_form.h"
#include "rides/ride_figures.h"
#include "rides/ride_file.h"
#include "rides/ride_selection.h"
#include "toolkit/toolkit.h"

using namespace spokepad;

namespace {

struct OutOfKeys {};

// Gives the scripted keys, then ends the screen that waits for more.
class ScriptConsole : public Console {
 public:
  void Present(const CellScreen&) override {}
  std::optional<InputEvent> Poll(int) override {
    if (keys.empty()) throw OutOfKeys{};
    KeyCode key = keys.front();
    keys.pop_front();
    return InputEvent::Key(key);
  }
  bool HasColour() const override { return true; }
  std::deque<KeyCode> keys;
};
std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "spokepad-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

struct FuzzMachine {
  ScriptConsole console;
  QuietClock clock{CalendarDate{2024, 7, 4}};
  SilentSpeaker speaker;
  NullPrinter printer;
  OffscreenPictureDisplay display;
  PosixDataFolder folder{MakeFolder()};
  Context ctx{Devices{console, clock, speaker, printer, display}, folder};
  FuzzMachine() {
    if (!InstallGraphicsImages(ctx) || !CheckGraphics(ctx)) std::abort();
  }
};

FuzzMachine& TheMachine() {
  static FuzzMachine machine;
  return machine;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

// A text report line as the report puts it on screen.
void CheckCentredLine(Context& ctx, const std::string& line) {
  WriteCentered(ctx, 7, {pc_colour::kWhite, pc_colour::kBlue}, line);
  if (line.size() >= 80) Check(ctx.screen.RowText(7) == line.substr(0, 80));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size -= size % kRideRecordSize;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FuzzMachine& m = TheMachine();
  Context& ctx = m.ctx;
  const RideTable table = DecodeRideFile(bytes);

  RunningTotals totals;
  for (const RideRecord& ride : table.slots) {
    Check(RideLineText(ride).size() <= 20);
    totals.Add(ride);
    CheckCentredLine(ctx, ScreenLine(ride, totals));
    PrintedLine(ride, totals, PrintedNames{});
    SpeedText(RideSpeed(ride), 6, 2);
  }
  for (int month = 1; month <= kWholeYear; ++month) {
    SummaryFigureLines(table, 1, 2, month, "Year");
    SummaryFigureLines(table, 2, 2, month, "Year");
  }

  const std::vector<RideChart> charts = BuildRideCharts(table, RideSelection{});
  Check(charts.empty() == table.slots.empty());
  for (const RideChart& chart : charts) {
    Check(chart.points.size() == table.slots.size());
    Check(chart.scaleMaximum.ToLongDouble() > 0);
    DrawRideChart(ctx, chart);
    for (int k = 0; k <= 5; ++k) ScaleLabel(k, chart.scaleMaximum.ToLongDouble());
  }
  ReturnToTextMode(ctx);

  if (!table.slots.empty()) {
    // The entry form on the first ride: opened, its miles field left with
    // Escape, then the form itself.
    {
      std::ofstream out(m.folder.path() / "RIDEDATA.SP", std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    m.console.keys = {keys::kDown,  keys::kDown,   keys::kDown,
                      keys::kEnter, keys::kEscape, keys::kEscape};
    try {
      EditRide(ctx, 1);
    } catch (const OutOfKeys&) {
    }
    m.console.keys.clear();
  }
  return 0;
}
