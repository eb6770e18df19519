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

constexpr std::string_view kFormFeed = "\x0c";

// Turns the line that begins at `lineStart` of `text` into UTF-8 and ends it.
// A line of printable ASCII alone (nearly every line of a report) is its own
// UTF-8 and stays as it is; so does the form feed that breaks the pages.
void EndLine(std::string& text, size_t lineStart) {
  const std::string_view line = std::string_view(text).substr(lineStart);
  if (!IsPrintableAscii(line) && line != kFormFeed) {
    const std::string utf8 = PcTextToUtf8(line);
    text.resize(lineStart);
    text += utf8;
  }
  text.push_back('\n');
}

// A full page: 8 lines of opening and 56 rides of about 140 bytes each.
constexpr size_t kPageRoom = 8 * 140 + kPrintedRowsPerPage * 140;

}  // namespace

int WriteTextReportText(const RideRuns& rides, const RideSelection& selection,
                        const TextReportNames& names, std::string_view pageCodes,
                        std::string_view title,
                        const std::function<void(std::string_view pageText)>& takePageText,
                        const DisplayChoice& shown) {
  // One text for every page in turn: its room is used again.
  std::string page;
  page.reserve(kPageRoom);
  auto openPage = [&](int pageNumber) {
    page.clear();
    for (const std::string& line : PrintedPageOpening(pageNumber, pageCodes, title, shown)) {
      const size_t lineStart = page.size();
      page += line;
      EndLine(page, lineStart);
    }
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
  rides([&walk](std::span<const RideRecord> run) { walk.Take(run); });
  return walk.Finish();
}

int WriteTextReportText(const RideTable& rides, const RideSelection& selection,
                        const TextReportNames& names, std::string_view pageCodes,
                        std::string_view title,
                        const std::function<void(std::string_view pageText)>& takePageText,
                        const DisplayChoice& shown) {
  return WriteTextReportText(
      [&rides](const std::function<void(std::span<const RideRecord>)>& take) { take(rides.slots); },
      selection, names, pageCodes, title, takePageText, shown);
}

}  // namespace spokepad
