// report text and report summary: the reports as they go to paper, without
// the printer codes, as UTF-8 text with a line feed after each line, or with
// --output FILE.pdf as the PDF a printer that takes PDF is sent.
#include <functional>
#include <iostream>
#include <span>
#include <sstream>
#include <stdexcept>

#include "build_config.h"
#include "cli/commands.h"
#include "cli/diary_folder.h"
#include "cli/output_name.h"
#include "cli/report_choice.h"
#include "linux/report_pdf.h"
#include "lists/diary_names.h"
#include "platform/shown_text.h"
#include "reports/summary_report.h"
#include "reports/text_report_lines.h"
#include "reports/text_report_printout.h"
#include "reports/text_report_text.h"

namespace spokepad {

namespace {

// The printed lines in UTF-8, gathered in one text; the page breaks stay form
// feeds.
void WriteLines(std::ostream& out, const std::vector<std::string>& lines, bool flush = true) {
  std::string text;
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  text.reserve(size + size / 8);
  for (const std::string& line : lines) AppendPrintedLineAsUtf8(text, line);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (flush) out.flush();
}

// A list as the text report reads it for its names: the names and the
// trailing entry; empty without the file.
NameList ReportNameList(DataFolder& folder, ListKind kind) {
  std::optional<std::vector<std::string>> names = ReadDiaryNames(folder, kind);
  if (!names) return {};
  return WithTrailingEntry(std::move(*names), NewEntryText(kind));
}

// The --time index; none after the message for an unknown name.
std::optional<int> ChosenTime(const CommandLine& line, std::ostream& err) {
  std::optional<int> time = TimeIndexOf(line.time);
  if (!time) err << "spokepad: " << UnknownTimeLine(*line.time) << '\n';
  return time;
}

std::optional<int> ChosenBike(const CommandLine& line, const ReportBikeList& bikes,
                              std::ostream& err) {
  std::optional<int> bike = BikeIndexOf(bikes, line.bike);
  if (!bike) err << "spokepad: " << UnknownBikeLine(bikes, *line.bike) << '\n';
  return bike;
}

void NoteNoRides(std::ostream& err) {
  err << "spokepad: no rides for this choice\n";
}

// By the name's extension: a name that is ".pdf" alone has none and stays text.
bool EndsInPdf(const std::filesystem::path& path) {
  const std::string ending = path.extension().string();
  return ending.size() == 4 && EndsInAnyCase(ending, ".pdf");
}

// The report's lines where --output puts them: standard output (none given),
// a PDF (a name ending .pdf, on A4, as no printer's paper is known), or the
// text in the named file. The PDF has `sheetLines`: the lines without the
// printer codes' line of each page, as a printer that takes PDF is sent them.
int Deliver(const CommandLine& line, const std::vector<std::string>& lines,
            const std::vector<std::string>& sheetLines, CommandStreams streams) {
  if (!line.output) {
    WriteLines(streams.out, lines);
    return streams.out ? exit_code::kOk : exit_code::kFailure;
  }
  if (EndsInPdf(*line.output)) {
    std::string pdf;
    try {
      pdf = ReportPdf(sheetLines, PaperSize::A4);
    } catch (const std::runtime_error& error) {
      streams.err << "spokepad: " << ShownText(error.what()) << '\n';
      return exit_code::kFailure;
    }
    return WriteOutputFile(*line.output, pdf, streams);
  }
  std::ostringstream text;
  WriteLines(text, lines);
  return WriteOutputFile(*line.output, text.str(), streams);
}

}  // namespace

int RunTextReport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  const ReportBikeList bikes = ReadReportBikeList(folder);
  std::optional<int> time = ChosenTime(line, streams.err);
  std::optional<int> bike = ChosenBike(line, bikes, streams.err);
  if (!time || !bike) return exit_code::kUsage;

  const NameList starts = ReportNameList(folder, ListKind::Start);
  const NameList destinations = ReportNameList(folder, ListKind::Destination);
  const NameList routes = ReportNameList(folder, ListKind::Route);
  const std::vector<std::string> times = TextReportTimeList();
  const std::string title =
      TextReportTitle(*time, times[static_cast<size_t>(*time - 1)], kOwnerName);
  const RideSelection selection = RideSelection::FromBikeEntry(*bike, bikes.allBikesIndex(), *time);
  const TextReportNames names{starts, destinations, routes, bikes};
  if (line.output) {
    // A file is written whole, once the report is made.
    std::vector<std::string> lines;
    std::vector<std::string> sheetLines;
    const int pages = PrintTextReportPages(
        ReadDiaryRides(folder), selection, names, "", title,
        [&](const PrintedPage& page) {
          lines.insert(lines.end(), page.begin(), page.end());
          if (!page.empty()) sheetLines.insert(sheetLines.end(), page.begin() + 1, page.end());
        },
        line.display);
    if (pages == 0) NoteNoRides(streams.err);
    return Deliver(line, lines, sheetLines, streams);
  }
  // The printer codes of PRINTER.SP are for a printer; their line stays, empty.
  // Each page is written as soon as it is made, and the rides come straight
  // from the file's pieces as they are read, with no table of a long diary;
  // a short last record is refused before a byte is written, as when the
  // table was read whole first.
  RefuseShortRideRecord(folder);
  const int pages = WriteTextReportText(
      [&folder](const std::function<void(std::span<const RideRecord>)>& take) {
        ReadDiaryRideRuns(folder, take);
      },
      selection, names, "", title,
      [&](std::string_view pageText) {
        streams.out.write(pageText.data(), static_cast<std::streamsize>(pageText.size()));
      },
      line.display);
  if (pages == 0) NoteNoRides(streams.err);
  streams.out.flush();
  return streams.out ? exit_code::kOk : exit_code::kFailure;
}

int RunSummaryReport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  std::optional<int> time = ChosenTime(line, streams.err);
  if (!time) return exit_code::kUsage;
  const ReportBikeList bikes = ReadReportBikeList(folder);
  // The totals come straight from the file's bytes as they are read, in one
  // pass for every bike: no table, and no copy of the file, is needed.
  SummaryTotalsFromRideFile summing(bikes.allBikesIndex(), *time);
  ReadDiaryRideFileInPieces(folder, [&summing](std::string_view piece) { summing.Take(piece); });
  const std::vector<RunningTotals> totals = summing.Totals();
  const std::string month = MonthEntries(YearEntry::Last)[static_cast<size_t>(*time - 1)];
  // What P on every bike's screen would print: a block for each bike with
  // rides, then one for all bikes.
  std::vector<std::string> lines;
  for (int bike = 1; bike <= bikes.allBikesIndex(); ++bike) {
    std::vector<std::string> figures =
        SummaryFigureLines(totals[static_cast<size_t>(bike - 1)], month, line.display.units);
    if (figures.empty()) continue;
    for (std::string& printed :
         SummaryPrintout(bikes.entries[static_cast<size_t>(bike - 1)], month, figures))
      lines.push_back(std::move(printed));
  }
  if (lines.empty()) NoteNoRides(streams.err);
  return Deliver(line, lines, lines, streams);
}

}  // namespace spokepad
