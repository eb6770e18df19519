/*
 * Builds the report as page texts by letting PrintedRideWalk drive three callbacks that share one
 * string. Opening a page empties the string and writes the heading lines, each ride appends one
 * line, and closing hands the string to the caller's callback. The overload for a table only wraps
 * its rides as a run and goes the same way.
 */
#include "reports/text_report_text.h"

#include <string>
#include <vector>

#include "platform/number_line.h"
#include "platform/pc_text.h"
#include "platform/printable_ascii.h"
#include "reports/printed_rides.h"
#include "reports/text_report_lines.h"

namespace spokepad {

namespace {

// A full page: 8 lines of opening and 56 rides of about 140 bytes each.
constexpr size_t kPageRoom = 8 * 140 + kPrintedRowsPerPage * 140;

}  // namespace

void AppendPrintedLineAsUtf8(std::string& text, std::string_view line) {
  constexpr std::string_view kFormFeed = "\x0c";
  if (IsPrintableAscii(line) || line == kFormFeed) {
    text += line;
  } else {
    // A line with any other byte is converted whole, so a control code that shares its line with
    // text goes through the conversion too.
    text += PcTextToUtf8(line);
  }
  text.push_back('\n');
}

int WriteTextReportText(const RideRuns& rides, const RideSelection& selection,
                        const TextReportNames& names, std::string_view pageCodes,
                        std::string_view title,
                        const std::function<void(std::string_view pageText)>& takePageText,
                        const DisplayChoice& shown) {
  // One text for every page in turn: its room is used again.
  std::string page;
  // 1120 bytes of opening and 7840 of rides make 8960; a longer page still fits, at the cost of
  // the string growing.
  page.reserve(kPageRoom);
  auto openPage = [&](int pageNumber) {
    // This overwrites what the page callback was given before, so that callback must copy whatever
    // it wants to keep.
    page.clear();
    for (const std::string& line : PrintedPageOpening(pageNumber, pageCodes, title, shown))
      AppendPrintedLineAsUtf8(page, line);
  };
  auto takeRide = [&](const RideRecord& ride, const RunningTotals& totals, const NamesText& printed,
                      std::string_view rideDistance) {
    // The figures are printable ASCII alone; only names can need UTF-8.
    NumberLine line(page);
    PutPrintedFigures(line, ride, totals, shown, rideDistance);
    if (printed.printableAscii) {
      line.Text(printed.text);
    } else {
      line.Text(PcTextToUtf8(printed.text));
    }
    line.Char('\n');
  };
  auto closePage = [&] { takePageText(page); };
  PrintedRideWalk walk(selection, names, shown, openPage, takeRide, closePage);
  // The walk carries its state from one run to the next, so a page may span runs. Finish comes
  // after the last run and gives the page count.
  rides([&walk](std::span<const RideRecord> run) { walk.Take(run); });
  return walk.Finish();
}

int WriteTextReportText(const RideTable& rides, const RideSelection& selection,
                        const TextReportNames& names, std::string_view pageCodes,
                        std::string_view title,
                        const std::function<void(std::string_view pageText)>& takePageText,
                        const DisplayChoice& shown) {
  // All the slots go to the walk as a single run.
  return WriteTextReportText(
      [&rides](const std::function<void(std::span<const RideRecord>)>& take) { take(rides.slots); },
      selection, names, pageCodes, title, takePageText, shown);
}

}  // namespace spokepad
