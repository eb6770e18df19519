// report seasons on three season folders of known rides: every figure of the
// table against totals worked out by hand, the CSV read back, a folder that
// is no diary named and left out, the folders given one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command_line.h"
#include "linux/report_pdf.h"
#include "rides/csv.h"
#include "rides/ride_file.h"
#include "support/command_run.h"
#include "support/pdf_text.h"
#include "support/ride_maker.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

using test::CommandResult;
using test::RunSpokepad;

// Binary mode keeps the "\r\n" of the name lists and the bytes of the ride records as given. The
// stream closes on return, so the command run next finds the whole file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

// A file that cannot be opened reads as an empty string, so a report that was not written shows up
// as a failed comparison in the caller.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The bike is a position in the folder's own list, counted from 1. {3, 0, 30, 8.0L} is half an
// hour and 8 miles on bike 3, which lies past the end of a list of two names.
struct KnownRide {
  int bike, hours, minutes;
  long double miles;
};

// Writes the two files that make a folder a diary for these tests. Nothing in them holds a year,
// so the report has only the folder to name a season by.
void WriteSeason(const fs::path& folder, const std::string& bikeFile,
                 const std::vector<KnownRide>& rides) {
  fs::create_directories(folder);
  WriteBytes(folder / "BICYCLES.SP", bikeFile);
  RideTable table;
  int day = 1;
  for (const KnownRide& ride : rides) {
    // Days count up from 1 May, so no two rides of a season share a date.
    table.slots.push_back(test::MakeRide({.month = 5,
                                          .day = day++,
                                          .bike = ride.bike,
                                          .hours = ride.hours,
                                          .minutes = ride.minutes,
                                          .miles = ride.miles}));
  }
  WriteBytes(folder / "RIDEDATA.SP", EncodeRideFile(table));
}

// Three seasons whose bike lists differ in order and in names; the second
// has a ride on a bike its list does not name, the third a bike without
// rides and one of a name the others lack.
class SeasonsReport : public ::testing::Test {
 protected:
  // Trek is bike 1 in 2022 and bike 2 in 2023, so totals over the years come out right only if
  // bikes are matched by name, not by position. For Trek over all years that gives 10 + 20 + 40 =
  // 70 miles.
  void SetUp() override {
    WriteSeason(Season("2022"), "Trek\r\nBianchi\r\n",
                {{1, 0, 30, 10.0L}, {1, 1, 30, 20.0L}, {2, 1, 0, 15.5L}});
    // The third ride has no bike name to go under. Its 8 miles count in the season's 60.0, but the
    // bike blocks hold only 12.0 for Bianchi and 40.0 for Trek.
    WriteSeason(Season("2023"), "Bianchi\r\nTrek\r\n",
                {{1, 0, 45, 12.0L}, {2, 2, 15, 40.0L}, {3, 0, 30, 8.0L}});
    WriteSeason(Season("2024"), "Trek\r\nGravel\r\n", {{2, 1, 15, 25.0L}, {2, 0, 15, 5.0L}});
  }
  fs::path Season(const std::string& name) const { return seasons.path() / name; }

  // Output files go into elsewhere because the report looks through the whole of the seasons
  // folder, and a file written there would become part of what it reads.
  test::TempDir seasons, elsewhere;
};

// Worked out by hand from the rides above: rides, miles, hours, miles /
// hours, the longest ride.
const std::vector<std::string> kEveryBikeLines = {
    "Season        Rides     Miles     Hours   Avg mph   Longest",
    "All Bikes",
    "2022              3      45.5      3.00     15.17      20.0",
    "2023              3      60.0      3.50     17.14      40.0",
    "2024              2      30.0      1.50     20.00      25.0",
    "All years         8     135.5      8.00     16.94      40.0",
};

// Each bike's block: its name, then a season, rides, miles, hours, speed and
// longest ride a line ("-" where a bike had no ride: blank speed and longest).
const std::vector<std::vector<std::string>> kBikeBlocks = {
    {"Trek", "2022 2 30.0 2.00 15.00 20.0", "2023 1 40.0 2.25 17.78 40.0", "2024 0 0.0 0.00",
     "All years 3 70.0 4.25 16.47 40.0"},
    {"Bianchi", "2022 1 15.5 1.00 15.50 15.5", "2023 1 12.0 0.75 16.00 12.0", "2024 0 0.0 0.00",
     "All years 2 27.5 1.75 15.71 15.5"},
    {"Gravel", "2022 0 0.0 0.00", "2023 0 0.0 0.00", "2024 2 30.0 1.50 20.00 25.0",
     "All years 2 30.0 1.50 20.00 25.0"},
};

// A newline at the end of the text adds no empty last line, while blank lines between the blocks
// are kept as empty strings. The line count in ExpectTable rests on both.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The words of a line with single spaces between them.
std::string Squeezed(const std::string& line) {
  // Reading by words drops blank columns altogether, so the row of a bike without rides comes out
  // as four words, "2024 0 0.0 0.00", with nothing for speed and longest ride.
  std::istringstream in(line);
  std::string squeezed, word;
  while (in >> word) squeezed += (squeezed.empty() ? "" : " ") + word;
  return squeezed;
}

// Checks the first block character by character, which pins the column widths, and the blocks of
// the bikes by their words only. ASSERT macros return from this function and not from the test, so
// callers use it as their last step.
void ExpectTable(const std::string& text) {
  const std::vector<std::string> lines = LinesOf(text);
  ASSERT_GE(lines.size(), kEveryBikeLines.size());
  for (size_t i = 0; i < kEveryBikeLines.size(); ++i) EXPECT_EQ(lines[i], kEveryBikeLines[i]);
  size_t at = kEveryBikeLines.size();
  for (const std::vector<std::string>& block : kBikeBlocks) {
    ASSERT_LT(at + block.size(), lines.size() + 1) << text;
    EXPECT_EQ(lines[at], "") << "a blank line before each bike";
    for (size_t i = 0; i < block.size(); ++i) EXPECT_EQ(Squeezed(lines[at + 1 + i]), block[i]);
    // Steps over the blank line and the block's five lines. The six lines at the top and three
    // blocks of six end at 6 + 18 = 24.
    at += 1 + block.size();
  }
  // Nothing may follow the last block, so a bike that its list does not name must not get a block
  // of its own.
  EXPECT_EQ(at, lines.size()) << text;
}

TEST_F(SeasonsReport, TableOfTheSeasonFoldersMatchesTheTotalsWorkedOutByHand) {
  const CommandResult result = RunSpokepad({"report", "seasons", seasons.path().string()});
  ASSERT_EQ(result.code, 0) << result.err;
  // The 2023 ride on an unnamed bike is counted without a warning.
  EXPECT_EQ(result.err, "");
  ExpectTable(result.out);
}

// The same seasons in kilometres: the totals worked out in miles, as
// above, and only then shown in km (x 1.609344) and km/h.
TEST_F(SeasonsReport, InKilometresTheMilesTotalsAreShownConverted) {
  const CommandResult result =
      RunSpokepad({"report", "seasons", "--units", "km", seasons.path().string()});
  ASSERT_EQ(result.code, 0) << result.err;
  const std::vector<std::string> lines = LinesOf(result.out);
  ASSERT_GE(lines.size(), 6u) << result.out;
  EXPECT_EQ(lines[0], "Season        Rides        Km     Hours  Avg km/h   Longest");
  EXPECT_EQ(lines[2], "2022              3      73.2      3.00     24.41      32.2");
  // Shows that the speed is not converted from the rounded mph. 60 miles are 96.56 km, and over
  // 3.5 hours that is 27.59 km/h, while the 17.14 mph of the other table times 1.609344 would give
  // 27.58.
  EXPECT_EQ(lines[3], "2023              3      96.6      3.50     27.59      64.4");
  EXPECT_EQ(lines[4], "2024              2      48.3      1.50     32.19      40.2");
  EXPECT_EQ(lines[5], "All years         8     218.1      8.00     27.26      64.4");
}

TEST_F(SeasonsReport, ATextFileHoldsTheSameTable) {
  // The ending is in capitals on purpose of the check: the kind of output must be found whatever
  // the case of the letters.
  const fs::path output = elsewhere.path() / "seasons.TXT";
  const CommandResult result =
      RunSpokepad({"report", "seasons", seasons.path().string(), "--output", output.string()});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "");
  ExpectTable(ReadBytes(output));
}

TEST_F(SeasonsReport, CsvReadsBackToARowForEverySeasonAndBike) {
  const fs::path output = elsewhere.path() / "seasons.csv";
  const CommandResult result =
      RunSpokepad({"report", "seasons", seasons.path().string(), "--output", output.string()});
  ASSERT_EQ(result.code, 0) << result.err;
  const CsvDocument csv = ReadCsv(ReadBytes(output));
  ASSERT_TRUE(csv.problems.empty());
  ASSERT_FALSE(csv.records.empty());
  EXPECT_EQ(csv.records[0].fields,
            (std::vector<std::string>{"season", "bike", "rides", "miles", "hours", "average_mph",
                                      "longest_miles"}));
  // Keyed by season and bike, so the checks do not depend on the order of the rows. The result of
  // emplace is false for a key already present, which catches a row written twice.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> rows;
  for (size_t i = 1; i < csv.records.size(); ++i) {
    const std::vector<std::string>& f = csv.records[i].fields;
    // Must come before the fields are split below, since begin() + 2 is valid only on a row that
    // has at least two.
    ASSERT_EQ(f.size(), 7U);
    EXPECT_TRUE(rows.emplace(std::pair{f[0], f[1]}, std::vector(f.begin() + 2, f.end())).second)
        << f[0] << " " << f[1] << " twice";
  }
  // Four seasons (the three and all of them), each for every bike and the
  // four bikes of the lists together.
  EXPECT_EQ(rows.size(), 4U * 4U);
  using Row = std::vector<std::string>;
  // Holds 12 of the 16 rows; Bianchi in 2022 and 2024 and Gravel in 2023 and 2024 are covered by
  // the row count alone. A bike without rides has empty speed and longest fields, not zeros.
  const std::map<std::pair<std::string, std::string>, Row> expected = {
      {{"2022", "all"}, Row{"3", "45.5", "3.00", "15.17", "20.0"}},
      {{"2023", "all"}, Row{"3", "60.0", "3.50", "17.14", "40.0"}},
      {{"2024", "all"}, Row{"2", "30.0", "1.50", "20.00", "25.0"}},
      {{"all", "all"}, Row{"8", "135.5", "8.00", "16.94", "40.0"}},
      {{"2022", "Trek"}, Row{"2", "30.0", "2.00", "15.00", "20.0"}},
      {{"2023", "Trek"}, Row{"1", "40.0", "2.25", "17.78", "40.0"}},
      {{"2024", "Trek"}, Row{"0", "0.0", "0.00", "", ""}},
      {{"all", "Trek"}, Row{"3", "70.0", "4.25", "16.47", "40.0"}},
      {{"2023", "Bianchi"}, Row{"1", "12.0", "0.75", "16.00", "12.0"}},
      {{"all", "Bianchi"}, Row{"2", "27.5", "1.75", "15.71", "15.5"}},
      {{"2022", "Gravel"}, Row{"0", "0.0", "0.00", "", ""}},
      {{"all", "Gravel"}, Row{"2", "30.0", "1.50", "20.00", "25.0"}},
  };
  for (const auto& [key, row] : expected) {
    // Looked up with count first, because rows[key] would quietly add an empty row for a missing
    // key.
    ASSERT_TRUE(rows.count(key)) << key.first << " " << key.second;
    EXPECT_EQ(rows[key], row) << key.first << " " << key.second;
  }
}

TEST_F(SeasonsReport, AFolderThatIsNoDiaryIsNamedAndLeftOut) {
  fs::create_directories(Season("notes"));
  // A list of bikes alone does not make a diary; the ride file decides. The exit code stays 0, and
  // the table is the one without this folder.
  WriteBytes(Season("notes") / "BICYCLES.SP", "Trek\r\n");
  WriteBytes(seasons.path() / "README", "not a folder: passed over without a word\n");
  const CommandResult result = RunSpokepad({"report", "seasons", seasons.path().string()});
  ASSERT_EQ(result.code, 0) << result.err;
  // Compared whole, so this also shows that the plain README file drew no message.
  EXPECT_EQ(result.err, "spokepad: '" + Season("notes").string() +
                            "' holds no ride file; it is no diary and was left out\n");
  ExpectTable(result.out);
}

TEST_F(SeasonsReport, FoldersGivenAsDataDirsAreTheSeasonsInTheirOrder) {
  // A folder that is not named as a year is called by its path as given.
  const fs::path other = elsewhere.path() / "summer";
  WriteSeason(other, "Trek\r\n", {{1, 2, 0, 30.0L}});
  // 2024 is given before 2022 and must stay first. The slash after 2022 makes the last part of
  // that path empty for std::filesystem, yet the season must still be called 2022.
  const CommandResult result =
      RunSpokepad({"report", "seasons", "--data-dir", Season("2024").string(), "--data-dir",
                   Season("2022").string() + "/", "--data-dir", other.string()});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> lines = LinesOf(result.out);
  ASSERT_GE(lines.size(), 6U) << result.out;
  EXPECT_EQ(Squeezed(lines[2]), "2024 2 30.0 1.50 20.00 25.0");
  EXPECT_EQ(Squeezed(lines[3]), "2022 3 45.5 3.00 15.17 20.0");
  EXPECT_EQ(Squeezed(lines[4]), other.string() + " 1 30.0 2.00 15.00 30.0");
  // Totals over the three folders given: 30 + 45.5 + 30 = 105.5 miles in 1.5 + 3 + 2 = 6.5 hours,
  // so 16.23 mph. 2023 was not given and must not slip in.
  EXPECT_EQ(Squeezed(lines[5]), "All years 6 105.5 6.50 16.23 30.0");
}

// A name ending in .pdf gets the table as the reports' PDF: read back by
// an independent reader, its sheet holds the table's lines at their columns.
TEST_F(SeasonsReport, APdfHoldsTheSameTable) {
  const fs::path output = elsewhere.path() / "seasons.pdf";
  const CommandResult result =
      RunSpokepad({"report", "seasons", seasons.path().string(), "--output", output.string()});
  ASSERT_EQ(result.code, 0) << result.err;
  const std::string pdf = ReadBytes(output);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  const PdfSheetLayout sheet = PdfSheetLayoutOf(PaperSize::A4);
  // The margin is a length on the page, while the text reader wants it as a whole number of
  // character columns.
  const auto margin = static_cast<size_t>(std::lround(sheet.margin / sheet.columnWidth));
  const std::optional<test::PdfPages> pages =
      test::PdfTextPages(pdf, elsewhere.path(), sheet.columnWidth, margin);
  ASSERT_TRUE(pages.has_value()) << "pdftotext could not be run";
  ASSERT_EQ(pages->size(), 1u);
  const CommandResult text = RunSpokepad({"report", "seasons", seasons.path().string()});
  std::vector<std::string> lines = LinesOf(text.out);
  // Trailing spaces leave no trace in the text read from a PDF, so they are cut from the expected
  // lines. For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, which erases
  // from the start and is harmless.
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  EXPECT_EQ(pages->front(), lines);
}

TEST_F(SeasonsReport, RefusalsNameWhatIsWrongAndWriteNothing) {
  const fs::path odd = elsewhere.path() / "seasons.doc";
  // Only the start of each message is compared, so its further wording may change. Code 2 stands
  // for a wrongly put command, 1 for folders that are missing or hold no diary.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string errStart;
  };
  const std::vector<Case> cases = {
      {{"report", "seasons", seasons.path().string(), "--output", odd.string()},
       2,
       "spokepad: report seasons writes .txt, .csv or .pdf"},
      {{"report", "seasons"}, 2, "spokepad: report seasons needs DIR"},
      {{"report", "seasons", seasons.path().string(), "--data-dir", Season("2022").string()},
       2,
       "spokepad: report seasons takes DIR or its folders as --data-dir, not both"},
      {{"report", "seasons", (seasons.path() / "missing").string()},
       1,
       "spokepad: seasons folder '" + (seasons.path() / "missing").string() + "' does not exist"},
      {{"report", "seasons", elsewhere.path().string()}, 1, "spokepad: no diary folder to compare"},
  };
  for (const Case& c : cases) {
    const CommandResult result = RunSpokepad(c.args);
    EXPECT_EQ(result.code, c.code) << c.errStart;
    // Taking substr from 0 cannot throw: a message shorter than expected just compares unequal.
    EXPECT_EQ(result.err.substr(0, c.errStart.size()), c.errStart) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // The refused output was never created. This also keeps elsewhere free of files for the last
  // case, which needs a folder without any diary.
  EXPECT_FALSE(fs::exists(odd));
}

}  // namespace
}  // namespace spokepad
