// The commands give what the interactive program prints and shows: the text
// and summary reports against the printer's bytes, each chart against the
// picture the terminal is sent, the export against CSV written by hand.
#include "cli/commands.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/data_folder_startup.h"
#include "app/graphics_startup.h"
#include "charts/graphic_report.h"
#include "cli/run_command_line.h"
#include "linux/report_pdf.h"
#include "platform/key_code.h"
#include "platform/pc_text.h"
#include "reports/summary_report.h"
#include "reports/text_report.h"
#include "rides/ride_file.h"
#include "rides/ride_fixtures.h"
#include "support/command_run.h"
#include "support/pdf_text.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::TestRig;

using test::CommandResult;
using test::RunSpokepad;

RideRecord Ride(int month, int day, int bike, int hours, int minutes, long double miles,
                int start = 1, int destination = 1, int route = 1) {
  return test::MakeRide(month, day, miles, hours, minutes, bike, start, destination, route);
}

// Two bikes, a start list with a PC accent, 70 rides (two printed pages for
// the year), a ride on the trailing entries, one with no riding time.
void WriteDiary(const TestRig& rig) {
  rig.WriteFile("BICYCLES.SP", "Trek\r\nSchwinn Varsity 10sp\r\n");
  rig.WriteFile("sp_start.sp", "Home\r\nCaf\x82 Central\r\n");
  rig.WriteFile("sp_dest.sp", "Lake\r\n");
  rig.WriteFile("sp_via.sp", "Main Road\r\nRiver, Trail\r\n");
  RideTable table;
  for (int i = 0; i < 70; ++i) {
    table.slots.push_back(Ride(1 + i / 10, 1 + i % 28, 1 + i % 2, i % 3, (i * 7) % 60,
                               3.3L + i * 1.7L, 1 + i % 2, 1, 1 + i % 2));
  }
  table.slots.push_back(Ride(8, 1, 3, 0, 45, 12.34L, 3, 2, 3));
  table.slots.push_back(Ride(8, 2, 1, 0, 0, 3.0L));
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(table));
}

// A printout as the command writes it: lines ended by a line feed, names in
// UTF-8, page breaks still form feeds.
std::string AsCommandText(const std::string& printed) {
  std::string text;
  size_t at = 0;
  while (at < printed.size()) {
    size_t end = printed.find("\r\n", at);
    std::string line = printed.substr(at, end - at);
    text += (line == "\x0c" ? line : PcTextToUtf8(line)) + "\n";
    at = end + 2;
  }
  return text;
}

void PickEntry(test::ScriptedConsole& console, int index) {
  for (int i = 1; i < index; ++i) console.Key(keys::kDown);
  console.Key(keys::kEnter);
}

struct TextReportCase {
  const char* name;
  int bikeEntry;  // in the chooser: 1 Trek, 2 Schwinn, 3 All Bikes
  int timeEntry;  // 1 Jan ... 13 Year
  std::vector<std::string> options;
  int screenPages;
};

class TextReportCommandTest : public ::testing::TestWithParam<TextReportCase> {};

TEST_P(TextReportCommandTest, PrintsWhatThePrinterGetsWithoutItsCodes) {
  const TextReportCase& c = GetParam();
  TestRig rig;
  WriteDiary(rig);
  rig.ctx.printerSetup.printerDefined = true;  // an empty PRINTER.SP: no printer codes
  PickEntry(rig.console, c.bikeEntry);
  PickEntry(rig.console, c.timeEntry);
  for (int i = 0; i < c.screenPages; ++i) rig.console.Key(' ');
  rig.console.Key('P');
  ShowTextReport(rig.ctx);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);

  std::vector<std::string> args = {"report", "text"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  CommandResult result = RunSpokepad(rig, args);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, AsCommandText(rig.printer.jobs[0]));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, TextReportCommandTest,
    ::testing::Values(
        TextReportCase{"YearAllBikes", 3, 13, {}, 5},
        TextReportCase{"YearAllBikesByName", 3, 13, {"--time", "Year", "--bike", "All Bikes"}, 5},
        TextReportCase{"JanuaryTrek", 1, 1, {"--time", "Jan", "--bike", "Trek"}, 1},
        TextReportCase{"AugustAllBikes", 3, 8, {"--time", "Aug"}, 1},
        TextReportCase{"YearLongBikeName", 2, 13, {"--bike", "Schwinn Varsity 10sp"}, 3}),
    [](const ::testing::TestParamInfo<TextReportCase>& info) { return info.param.name; });

TEST(TextReportCommand, TwoPagesAreSeparatedByAFormFeedLine) {
  TestRig rig;
  WriteDiary(rig);
  CommandResult result = RunSpokepad(rig, {"report", "text"});
  ASSERT_EQ(result.code, 0);
  EXPECT_EQ(result.out.rfind("\n                               Report for Entire Year for ", 0),
            0u);
  EXPECT_NE(result.out.find("\n\n\x0c\n                               Report for"),
            std::string::npos);
  EXPECT_EQ(result.out.find('\r'), std::string::npos);
  EXPECT_NE(result.out.find("Caf\xC3\xA9 Central"), std::string::npos);  // names in UTF-8
}

// An unknown name says which names there are, so that the next try can be
// right: the months, and the bikes as the diary holds them (in UTF-8).
TEST(TextReportCommand, UnknownNamesAreUsageErrorsThatListTheNames) {
  TestRig rig;
  WriteDiary(rig);
  rig.WriteFile("BICYCLES.SP", "Trek\r\nCaf\x82 Racer\r\n");
  const std::string months =
      "(Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec or Year)\n";
  const std::string bikes = "; the diary's bikes: 'Trek', 'Caf\xC3\xA9 Racer' (or All Bikes)\n";
  const std::string png = (rig.dir.path() / "chart.png").string();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"report", "text", "--time", "July"}, "spokepad: unknown time 'July' " + months},
      {{"report", "summary", "--time", "year"}, "spokepad: unknown time 'year' " + months},
      {{"chart", "2", "--time", "", "--output", png}, "spokepad: unknown time '' " + months},
      {{"report", "text", "--bike", "trek"}, "spokepad: unknown bike 'trek'" + bikes},
      {{"chart", "1", "--bike", "Schwinn", "--output", png},
       "spokepad: unknown bike 'Schwinn'" + bikes},
  };
  for (const Case& c : cases) {
    CommandResult result = RunSpokepad(rig, c.args);
    EXPECT_EQ(result.code, 2) << c.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(png));

  // Without a list of bikes, or with an empty one, only All Bikes is there.
  rig.WriteFile("BICYCLES.SP", "");
  EXPECT_EQ(RunSpokepad(rig, {"report", "text", "--bike", "Trek"}).err,
            "spokepad: unknown bike 'Trek'; the diary's list of bikes is empty, only All Bikes\n");
  std::filesystem::remove(rig.dir.path() / "BICYCLES.SP");
  EXPECT_EQ(RunSpokepad(rig, {"report", "text", "--bike", "Trek"}).err,
            "spokepad: unknown bike 'Trek'; the diary has no list of bikes, only All Bikes\n");
}

// A bike named with letters the PC lacks is asked for as an import keeps it
// (Køge as Koge), by either spelling.
TEST(TextReportCommand, ABikeIsFoundByTheFormAnImportKeptItIn) {
  TestRig rig;
  WriteDiary(rig);
  rig.WriteFile("BICYCLES.SP", "Koge\r\nSchwinn Varsity 10sp\r\n");
  const CommandResult folded = RunSpokepad(rig, {"report", "text", "--bike", "K\xC3\xB8ge"});
  EXPECT_EQ(folded.code, 0) << folded.err;
  EXPECT_EQ(folded.out, RunSpokepad(rig, {"report", "text", "--bike", "Koge"}).out);
  EXPECT_NE(folded.out.find("Koge"), std::string::npos);
}

TEST(TextReportCommand, NoRidesToShowWritesNothingAndSaysSo) {
  TestRig rig;
  WriteDiary(rig);
  CommandResult result = RunSpokepad(rig, {"report", "text", "--time", "Dec"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "spokepad: no rides for this choice\n");
}

TEST(SummaryReportCommand, PrintsWhatPOnEveryBikesScreenPrints) {
  for (int month : {13, 1, 8, 12}) {
    TestRig rig;
    WriteDiary(rig);
    PickEntry(rig.console, month);
    for (int screen = 0; screen < 3; ++screen) rig.console.Key('p');
    ShowSummaryReport(rig.ctx);
    std::string printed;
    for (const std::string& job : rig.printer.jobs) printed += job;

    const std::vector<std::string> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                             "Aug", "Sep", "Oct", "Nov", "Dec", "Year"};
    CommandResult result = RunSpokepad(rig, {"report", "summary", "--time", months[month - 1]});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, AsCommandText(printed)) << months[month - 1];
    if (month == 12) {
      EXPECT_EQ(result.err, "spokepad: no rides for this choice\n");
    }
  }
}

// A folder named with a slash at its end ("--data-dir diary/", as a shell
// completes it) is the same diary: the readers find its files there too.
TEST(ReadingCommands, AFolderWithASlashAtItsEndIsTheSameDiary) {
  TestRig rig;
  WriteDiary(rig);
  const std::vector<std::vector<std::string>> commands = {
      {"report", "summary"}, {"report", "text"}, {"export"}};
  for (const std::vector<std::string>& command : commands) {
    const CommandResult plain = RunSpokepad(rig, command);
    std::vector<std::string> args = {"spokepad"};
    args.insert(args.end(), command.begin(), command.end());
    args.push_back("--data-dir");
    args.push_back(rig.dir.path().string() + "/");
    std::ostringstream out, err;
    std::istringstream in;
    std::filesystem::path dataDir;
    EXPECT_EQ(RunCommandLine(args, CommandStreams{out, err, in}, dataDir), 0) << command[0];
    EXPECT_FALSE(plain.out.empty());
    EXPECT_EQ(out.str(), plain.out) << command.back();
    EXPECT_EQ(err.str(), plain.err) << command.back();
  }
}

// The report's text as standard output gets it, in the form the PDF's text
// is read back in: a page for each form feed, lines without trailing blanks,
// no empty lines opening or closing a page.
test::PdfPages PagesOfText(const std::string& text) {
  test::PdfPages pages(1);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line == "\x0c") {
      pages.emplace_back();
      continue;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty() || !pages.back().empty()) pages.back().push_back(line);
  }
  for (auto& page : pages)
    while (!page.empty() && page.back().empty()) page.pop_back();
  return pages;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// --output FILE.pdf writes the report as a PDF whose text gives back every
// line at its columns (read at the A4 sheet's pitch, as no printer says
// otherwise), one sheet a printed page; FILE.txt writes the text itself.
TEST(ReportOutput, APdfNameGetsTheReportsPdfAndATextNameItsText) {
  TestRig rig;
  WriteDiary(rig);
  test::TempDir out;
  const PdfSheetLayout sheet = PdfSheetLayoutOf(PaperSize::A4);
  const auto marginColumns = static_cast<size_t>(std::lround(sheet.margin / sheet.columnWidth));
  // Each with a name a search for it must find, an accent too.
  const std::pair<const char*, const char*> reports[] = {{"text", "Caf\xC3\xA9 Central"},
                                                         {"summary", "Schwinn Varsity 10sp"}};
  for (const auto& [report, name] : reports) {
    SCOPED_TRACE(report);
    const CommandResult shown = RunSpokepad(rig, {"report", report});
    ASSERT_EQ(shown.code, 0) << shown.err;

    const std::filesystem::path pdfFile = out.path() / (std::string(report) + ".PDF");
    const CommandResult written =
        RunSpokepad(rig, {"report", report, "--output", pdfFile.string()});
    EXPECT_EQ(written.code, 0) << written.err;
    EXPECT_EQ(written.out, "");
    const std::string pdf = Contents(pdfFile);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    const std::optional<test::PdfPages> pages =
        test::PdfTextPages(pdf, out.path(), sheet.columnWidth, marginColumns);
    if (!pages) GTEST_SKIP() << "pdftotext (Debian package poppler-utils) cannot be run";
    EXPECT_EQ(*pages, PagesOfText(shown.out));
    bool found = false;
    for (const auto& page : *pages)
      for (const std::string& line : page) found = found || line.find(name) != std::string::npos;
    EXPECT_TRUE(found) << name << " in the PDF's text";

    const std::filesystem::path textFile = out.path() / (std::string(report) + ".txt");
    EXPECT_EQ(RunSpokepad(rig, {"report", report, "--output", textFile.string()}).code, 0);
    EXPECT_EQ(Contents(textFile), shown.out);
  }
  EXPECT_EQ(PagesOfText(RunSpokepad(rig, {"report", "text"}).out).size(), 2u)
      << "the year's two printed pages, two sheets";
}

// A PDF name that leads to one of the diary's files is refused as that file.
TEST(ReportOutput, APdfOverADataFileIsRefusedAndTheFileStays) {
  TestRig rig;
  WriteDiary(rig);
  const std::filesystem::path dir = rig.dir.path();
  const std::string rides = rig.ReadFile("RIDEDATA.SP");
  const std::filesystem::path link = dir.parent_path() / (dir.filename().string() + "-link.pdf");
  std::filesystem::create_symlink(dir / "RIDEDATA.SP", link);
  for (const char* report : {"text", "summary"}) {
    const CommandResult result = RunSpokepad(rig, {"report", report, "--output", link.string()});
    EXPECT_EQ(result.code, 1) << report;
    EXPECT_NE(result.err.find("is a file of the diary itself"), std::string::npos) << result.err;
  }
  std::filesystem::remove(link);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rides);
}

// The PNG's pixels as PC colour numbers (its palette is the 16 PC colours).
Framebuffer ReadPng(const std::filesystem::path& path) {
  Framebuffer frame;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return frame;
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLORMAP, PNG_FORMAT_FLAG_COLORMAP);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  frame.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  std::vector<png_byte> colourmap(PNG_IMAGE_COLORMAP_SIZE(image));
  png_image_finish_read(&image, nullptr, frame.pixels.data(), 0, colourmap.data());
  return frame;
}

struct GraphicsRig : TestRig {
  GraphicsRig() {
    EXPECT_TRUE(InstallGraphicsImages(ctx));
    EXPECT_TRUE(CheckGraphics(ctx));
  }
};

TEST(ChartCommand, EachChartIsThePictureTheTerminalIsSent) {
  GraphicsRig rig;
  WriteDiary(rig);
  std::vector<Framebuffer> frames;
  PickEntry(rig.console, 1);  // Trek
  PickEntry(rig.console, 13);
  for (int i = 0; i < 6; ++i) {
    rig.console.Then([&] { frames.push_back(rig.display.lastFrame); }).Key(' ');
  }
  ShowGraphicReport(rig.ctx);
  ASSERT_EQ(frames.size(), 6u);

  for (int n = 1; n <= 6; ++n) {
    const std::filesystem::path png = rig.dir.path() / ("chart" + std::to_string(n) + ".png");
    CommandResult result =
        RunSpokepad(rig, {"chart", std::to_string(n), "--bike", "Trek", "--output", png.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    Framebuffer drawn = ReadPng(png);
    ASSERT_EQ(drawn.width, 640);
    ASSERT_EQ(drawn.height, 480);
    EXPECT_EQ(drawn.pixels, frames[static_cast<size_t>(n - 1)].pixels) << "chart " << n;
  }
}

TEST(ChartCommand, NothingToDrawWritesNoFile) {
  TestRig rig;
  WriteDiary(rig);
  const std::filesystem::path png = rig.dir.path() / "none.png";
  CommandResult result =
      RunSpokepad(rig, {"chart", "1", "--time", "Dec", "--output", png.string()});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, "spokepad: no rides for this choice; no chart drawn\n");
  EXPECT_FALSE(std::filesystem::exists(png));
}

// The picture is a PNG whatever the name says, so a name for another format
// is refused before anything is drawn; .png in any letter case is taken.
TEST(ChartCommand, ANameNotEndingInPngIsAUsageErrorAndWritesNothing) {
  TestRig rig;
  WriteDiary(rig);
  for (const char* name : {"chart.jpg", "chart", "chart.png.txt"}) {
    const std::filesystem::path file = rig.dir.path() / name;
    CommandResult result = RunSpokepad(rig, {"chart", "1", "--output", file.string()});
    EXPECT_EQ(result.code, 2) << name;
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
              "spokepad: chart writes PNG only: '" + file.string() + "' does not end in .png");
    EXPECT_FALSE(std::filesystem::exists(file)) << name;
  }
  const std::filesystem::path upper = rig.dir.path() / "CHART.Png";
  EXPECT_EQ(RunSpokepad(rig, {"chart", "1", "--output", upper.string()}).code, 0);
  EXPECT_TRUE(std::filesystem::exists(upper));
}

// Standard output that takes nothing (as a full disk would) is a failure
// that says so, never a success and never silent.
TEST(CommandOutput, UnwritableStandardOutputFailsWithALine) {
  TestRig rig;
  WriteDiary(rig);
  const std::vector<std::vector<std::string>> commands = {
      {"--help"}, {"--version"}, {"export"}, {"report", "text"}, {"report", "summary"}};
  for (std::vector<std::string> args : commands) {
    args.insert(args.begin(), "spokepad");
    if (args[1].rfind("--", 0) != 0) {
      args.push_back("--data-dir");
      args.push_back(rig.dir.path().string());
    }
    std::ostream unwritable(nullptr);  // every write sets badbit
    std::ostringstream err;
    std::istringstream in;
    std::filesystem::path dataDir;
    std::optional<int> code = RunCommandLine(args, CommandStreams{unwritable, err, in}, dataDir);
    EXPECT_EQ(code, std::optional<int>(1)) << args[1];
    EXPECT_NE(err.str().find("spokepad: cannot write standard output\n"), std::string::npos)
        << args[1] << ": " << err.str();
  }
}

// An --output that names one of the diary's own files, in any spelling or
// through a link, is refused and the file stays; any other name in the data
// folder is written.
TEST(CommandOutput, OutputOverADataFileIsRefused) {
  TestRig rig;
  WriteDiary(rig);
  const std::filesystem::path dir = rig.dir.path();
  const std::string rides = rig.ReadFile("RIDEDATA.SP");
  const std::filesystem::path link = dir.parent_path() / (dir.filename().string() + "-link.csv");
  std::filesystem::create_symlink(dir / "RIDEDATA.SP", link);
  for (const std::filesystem::path& output :
       {dir / "RIDEDATA.SP", dir / "ridedata.sp", dir / "PRINTER.SP", dir / "spokepad.jnl",
        dir / "." / "Sp_Via.SP", link}) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{"export"}, std::vector<std::string>{"chart", "1"}}) {
      args.push_back("--output");
      args.push_back(output.string());
      CommandResult result = RunSpokepad(rig, args);
      // A chart is refused sooner for a name not ending in .png.
      const bool chart = args[0] == "chart";
      EXPECT_EQ(result.code, chart ? 2 : 1) << args[0] << " " << output;
      EXPECT_NE(result.err.find(chart ? "does not end in .png" : "is a file of the diary itself"),
                std::string::npos)
          << result.err;
    }
  }
  // A .png name that leads to a data file is refused as that file.
  const std::filesystem::path pngLink = dir.parent_path() / (dir.filename().string() + "-link.png");
  std::filesystem::create_symlink(dir / "RIDEDATA.SP", pngLink);
  CommandResult chart = RunSpokepad(rig, {"chart", "1", "--output", pngLink.string()});
  EXPECT_EQ(chart.code, 1);
  EXPECT_NE(chart.err.find("is a file of the diary itself"), std::string::npos) << chart.err;
  std::filesystem::remove(pngLink);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rides);
  EXPECT_FALSE(std::filesystem::exists(dir / "PRINTER.SP"));
  EXPECT_FALSE(std::filesystem::exists(dir / "spokepad.jnl"));
  std::filesystem::remove(link);

  CommandResult beside = RunSpokepad(rig, {"export", "--output", (dir / "rides.csv").string()});
  EXPECT_EQ(beside.code, 0) << beside.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "rides.csv"));
}

TEST(ExportCommand, WritesTheDiaryAsCsvInTableOrder) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", "Trek\r\n\"Red\" Bike\r\n");
  rig.WriteFile("sp_start.sp", "Home\r\nCaf\x82, Central\r\n");
  rig.WriteFile("sp_via.sp", "Main Road\r\n");
  RideTable table;
  table.slots = {Ride(7, 5, 1, 1, 5, 12.3L, 1, 1, 1), Ride(3, 1, 2, 0, 30, 99999.0L, 2, 1, 1),
                 // The trailing entry, past the end, 0 and negative name nothing.
                 Ride(12, 31, 3, 23, 59, 0.1L, 3, 0, -1), Ride(2, 29, 0, 2, 0, 12.34L, 9, 1, 2)};
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(table));
  CommandResult result = RunSpokepad(rig, {"export"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out,
            "month,day,bike,miles,hours,minutes,start,destination,route\r\n"
            "7,5,Trek,12.3,1,5,Home,,Main Road\r\n"
            "3,1,\"\"\"Red\"\" Bike\",99999,0,30,\"Caf\xC3\xA9, Central\",,Main Road\r\n"
            "12,31,,0.1,23,59,,,\r\n"
            "2,29,,12.34,2,0,,,\r\n");
}

}  // namespace
}  // namespace spokepad

namespace spokepad {
namespace {

// The import's renames put its rides in place: a failure after them (the
// folder flush, removing the old files' second names or the journal) is a
// warning, the import says what it imported and exits 0, and the next start
// leaves the rides as they are. A retry would double them.
TEST(ImportCommand, AFailureAfterItsRenamesIsAWarningAndTheRidesAreIn) {
  const std::string csv =
      "month,day,bike,miles,hours,minutes,start,destination,route\n"
      "4,5,Cannondale,12,1,0,Home,Lake,Main Road\n";
  struct Case {
    test::FolderCall call;
    int occurrence;  // counted from the import's first call of that kind
  };
  // The import replaces the bike list and the ride file together: the
  // journal's flush is the first folder flush, those after the renames
  // come second and third; the three removals are the two old files' second
  // names and the journal.
  for (const Case& c : {Case{test::FolderCall::SyncFolder, 2}, Case{test::FolderCall::Remove, 1},
                        Case{test::FolderCall::Remove, 3}, Case{test::FolderCall::SyncFolder, 3}}) {
    SCOPED_TRACE(std::string(test::NameOf(c.call)) + " " + std::to_string(c.occurrence));
    TestRig rig;
    WriteDiary(rig);
    const RideTable before = DecodeRideFile(rig.ReadFile("RIDEDATA.SP"));
    rig.folder.FailCall(c.call, c.occurrence, EIO);
    CommandLine line;
    line.kind = CommandKind::Import;
    line.inputFiles = {"-"};
    std::ostringstream out, err;
    std::istringstream in(csv);
    EXPECT_EQ(RunImport(line, rig.folder, CommandStreams{out, err, in}), 0) << err.str();
    EXPECT_NE(err.str().find("imported"), std::string::npos) << err.str();
    const std::vector<std::string> late = rig.folder.TakeLateFailures();
    ASSERT_EQ(late.size(), 1u);
    EXPECT_NE(late[0].find("the save is done"), std::string::npos) << late[0];
    RecoverDataFolder(rig.folder);
    EXPECT_EQ(DecodeRideFile(rig.ReadFile("RIDEDATA.SP")).rideCount(), before.rideCount() + 1);
    EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "Trek\r\nSchwinn Varsity 10sp\r\nCannondale\r\n");
  }
}

// A command's --output is replaced only by a whole new file: the old one
// stays as it was when the new one cannot be written.
TEST(CommandOutput, AnOutputThatCannotBeWrittenWholeLeavesTheOldFile) {
  TestRig rig;
  WriteDiary(rig);
  test::TempDir elsewhere;
  const std::filesystem::path output = elsewhere.path() / "rides.csv";
  { std::ofstream(output, std::ios::binary) << "the old export"; }
  ::chmod(output.c_str(), 0444);
  CommandResult refused = RunSpokepad(rig, {"export", "--output", output.string()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.err, "spokepad: cannot write " + output.string() + ": Permission denied\n");
  ::chmod(output.c_str(), 0644);
  std::ifstream in(output, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old export");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path()), {}), 1);
}

}  // namespace
}  // namespace spokepad
