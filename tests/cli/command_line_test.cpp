/*
 * Checks the command line parser by handing it lists of words and comparing what comes back,
 * without running a command or opening a named file. A parse yields one of two things, a filled
 * CommandLine or a UsageError, and two helpers each expect one of them. Parsed unwraps the
 * accepted form so that a test can look at its fields; Refused unwraps the message so that a test
 * can compare it word for word. The tests share no state of their own, so their order does not
 * matter.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_config.h"

namespace spokepad {
namespace {

using Args = std::vector<std::string>;

// The words are given without the program's name, which is put in front here, in the copy taken by
// value. A refusal is recorded as a failure carrying its message, and the default CommandLine
// returned then lets the test run on, so later mismatches in the same test may only follow from
// that first one.
CommandLine Parsed(Args args) {
  args.insert(args.begin(), "spokepad");
  auto result = ParseCommandLine(args);
  if (auto* error = std::get_if<UsageError>(&result)) {
    ADD_FAILURE() << error->message;
    return {};
  }
  return std::get<CommandLine>(result);
}

// The mirror of Parsed: here acceptance is the failure. The empty string returned then matches no
// expected message, so a table row that is wrongly accepted is reported twice, the second time
// with the message it should have given.
std::string Refused(Args args) {
  args.insert(args.begin(), "spokepad");
  auto result = ParseCommandLine(args);
  if (auto* error = std::get_if<UsageError>(&result)) return error->message;
  ADD_FAILURE() << "accepted";
  return {};
}

TEST(CommandLineTest, NoWordsRunTheProgramInTheCurrentFolder) {
  CommandLine line = Parsed({});
  EXPECT_EQ(line.kind, CommandKind::Interactive);
  EXPECT_FALSE(line.dataDir);
}

TEST(CommandLineTest, OptionsAndCommands) {
  EXPECT_EQ(Parsed({"--data-dir", "/tmp/d"}).dataDir, "/tmp/d");
  EXPECT_EQ(Parsed({"--data-dir=/tmp/d"}).dataDir, "/tmp/d");
  EXPECT_EQ(Parsed({"-h"}).kind, CommandKind::Help);
  // Help wins over the command already read: the kind is Help, not Export.
  EXPECT_EQ(Parsed({"export", "--help"}).kind, CommandKind::Help);
  EXPECT_EQ(Parsed({"-V"}).kind, CommandKind::Version);
  EXPECT_EQ(Parsed({"--version"}).kind, CommandKind::Version);

  CommandLine exported = Parsed({"export", "--output", "out.csv", "--data-dir", "d"});
  EXPECT_EQ(exported.kind, CommandKind::Export);
  EXPECT_EQ(exported.output, "out.csv");
  EXPECT_FALSE(Parsed({"export", "--output", "-"}).output) << "- is standard output";
  EXPECT_EQ(exported.dataDir, "d");
  // The folder may stand before the command or after it, with the same result.
  EXPECT_EQ(Parsed({"--data-dir", "d", "export"}).dataDir, "d");

  CommandLine imported = Parsed({"import", "-"});
  EXPECT_EQ(imported.kind, CommandKind::Import);
  // For input the dash stays in the list as a word, while for --output it leaves the field unset.
  EXPECT_EQ(imported.inputFiles, std::vector<std::string>{"-"});
  // After a bare -- a word with leading dashes is a file name; without it, --odd.csv would be read
  // as an option.
  EXPECT_EQ(Parsed({"import", "--", "--odd.csv"}).inputFiles,
            std::vector<std::string>{"--odd.csv"});

  CommandLine text = Parsed({"report", "text", "--time", "Jul", "--bike", "Trek"});
  EXPECT_EQ(text.kind, CommandKind::ReportText);
  EXPECT_EQ(text.time, "Jul");
  EXPECT_EQ(text.bike, "Trek");
  EXPECT_EQ(Parsed({"report", "summary", "--time", "Jan"}).kind, CommandKind::ReportSummary);

  CommandLine seasons = Parsed({"report", "seasons", "h", "--output", "S.CSV"});
  EXPECT_EQ(seasons.kind, CommandKind::ReportSeasons);
  EXPECT_EQ(seasons.seasons, "h");
  // The ending is matched in any letter case, and the name is kept as typed.
  EXPECT_EQ(seasons.output, "S.CSV");
  // Repeated folders are collected in the order given, b before a, not sorted.
  CommandLine folders = Parsed({"report", "seasons", "--data-dir", "b", "--data-dir", "a"});
  EXPECT_FALSE(folders.seasons);
  EXPECT_EQ(folders.dataDirs, (std::vector<std::filesystem::path>{"b", "a"}));

  CommandLine chart = Parsed({"chart", "4", "--output", "c.png", "--time", "Year"});
  EXPECT_EQ(chart.kind, CommandKind::Chart);
  EXPECT_EQ(chart.chartNumber, 4);
  EXPECT_EQ(chart.output, "c.png");
}

TEST(CommandLineTest, RefusedWithOneLineNamingTheFault) {
  // Each row holds the words after the program's name and the exact message. Some rows fix which
  // fault is named first: a bare chart lacks both number and output, and the number is reported.
  // Numbers must be the whole word, so 2024x and 0x1 are refused instead of being read up to the
  // first odd letter. The value after = is left out of the message, and the name png fails because
  // the dot is part of the ending.
  const std::pair<Args, std::string> cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--frobnicate=3"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--data-dir"}, "option '--data-dir' needs an argument"},
      {{"export", "--output"}, "option '--output' needs an argument"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"import"}, "import needs a FILE (- for standard input)"},
      {{"import", "a.csv", "--year", "24"}, "--year '24' is not a year such as 2024"},
      {{"import", "a.csv", "--year", "2024x"}, "--year '2024x' is not a year such as 2024"},
      {{"report", "text", "--year", "2024"}, "option '--year' does not go with report text"},
      {{"export", "--replace"}, "option '--replace' does not go with export"},
      {{"export", "--seasons", "h"}, "option '--seasons' does not go with export"},
      {{"import", "a.fit", "--seasons", "h", "--replace"},
       "option '--replace' does not go with --seasons"},
      {{"report"}, "report needs 'text', 'summary' or 'seasons'"},
      {{"report", "graphic"}, "unknown report 'graphic' (text, summary or seasons)"},
      {{"report", "seasons", "h", "2024"}, "unexpected argument '2024' after report seasons"},
      {{"report", "seasons", "h", "--time", "Jan"},
       "option '--time' does not go with report seasons"},
      {{"report", "seasons", "h", "--output", "s.xls"},
       "report seasons writes .txt, .csv or .pdf: 's.xls' ends in none of them"},
      {{"chart", "7", "--output", "c.png"}, "chart number '7' is not 1 to 6"},
      {{"chart", "0x1", "--output", "c.png"}, "chart number '0x1' is not 1 to 6"},
      {{"chart", "1"}, "chart needs --output FILE.png"},
      {{"chart", "1", "--output", "x.jpg"}, "chart writes PNG only: 'x.jpg' does not end in .png"},
      {{"chart", "1", "--output", "png"}, "chart writes PNG only: 'png' does not end in .png"},
      {{"chart", "1", "--output", "a.png.gz"},
       "chart writes PNG only: 'a.png.gz' does not end in .png"},
      {{"chart"}, "chart needs its number, 1 to 6"},
      {{"--output", "x"}, "option '--output' does not go with the interactive program"},
      {{"import", "a.csv", "--time", "Jan"}, "option '--time' does not go with import"},
      {{"report", "summary", "--bike", "Trek"}, "option '--bike' does not go with report summary"},
      {{"import", "a.csv", "--list-units", "miles"}, "--list-units 'miles' is not km or mi"},
      {{"import", "a.csv", "--list-units", "KM"}, "--list-units 'KM' is not km or mi"},
      {{"export", "--list-units", "km"}, "option '--list-units' does not go with export"},
  };
  for (const auto& [args, message] : cases) EXPECT_EQ(Refused(args), message);
}

// The word a refusal repeats reaches the terminal as visible escapes, never
// as a sequence it would act on or a direction change.
TEST(CommandLineTest, ARefusalShowsTheWordAsEscapes) {
  // Escape followed by [2J clears a terminal's screen. Only the escape byte is rewritten, as the
  // four visible characters \x1B, and the harmless [2J stays. The bytes E2 80 AE further down are
  // U+202E, which turns the text after it right to left: x, that mark and gnp.exe would show as
  // xexe.png, yet the ending is judged on the real characters.
  const std::string clear = "\x1B[2J";
  const std::pair<Args, std::string> cases[] = {
      {{"--x" + clear}, "unknown option '--x\\x1B[2J'"},
      {{"export", "--\xE2\x80\xAE"}, "unknown option '--\\u202E'"},
      {{clear}, "unknown command '\\x1B[2J'"},
      {{"export", clear}, "unexpected argument '\\x1B[2J' after export"},
      {{"report", clear}, "unknown report '\\x1B[2J' (text, summary or seasons)"},
      {{"chart", clear, "--output", "c.png"}, "chart number '\\x1B[2J' is not 1 to 6"},
      {{"import", "a.csv", "--year", clear}, "--year '\\x1B[2J' is not a year such as 2024"},
      {{"chart", "1", "--output", "x\xE2\x80\xAEgnp.exe"},
       "chart writes PNG only: 'x\\u202Egnp.exe' does not end in .png"},
  };
  for (const auto& [args, message] : cases) EXPECT_EQ(Refused(args), message);
}

TEST(CommandLineTest, ImportTakesSeveralFilesAndItsOptions) {
  // Files and options are mixed on purpose: the three files must come out in their own order, with
  // no option's value taken for a file.
  CommandLine line = Parsed({"import", "a.fit", "--year", "2024", "-", "--bike", "Trek", "--start",
                             "Home", "--destination", "Lake", "--route", "Hills", "--any-sport",
                             "--allow-doubles", "--replace", "b.gpx"});
  EXPECT_EQ(line.kind, CommandKind::Import);
  EXPECT_EQ(line.inputFiles, (std::vector<std::string>{"a.fit", "-", "b.gpx"}));
  EXPECT_EQ(line.year, 2024);
  EXPECT_EQ(line.bike, "Trek");
  EXPECT_EQ(line.start, "Home");
  EXPECT_EQ(line.destination, "Lake");
  EXPECT_EQ(line.route, "Hills");
  EXPECT_TRUE(line.anySport);
  EXPECT_TRUE(line.allowDoubles);
  EXPECT_TRUE(line.replace);
  // The option fills the same field as the word after report seasons.
  EXPECT_EQ(Parsed({"import", "--seasons", "history", "a.fit"}).seasons, "history");
  CommandLine plain = Parsed({"import", "a.csv"});
  EXPECT_FALSE(plain.year || plain.anySport || plain.allowDoubles || plain.replace ||
               plain.listUnits);
  EXPECT_EQ(Parsed({"import", "a.csv", "--list-units", "km"}).listUnits, ListUnit::Kilometres);
  EXPECT_EQ(Parsed({"import", "--list-units=mi", "a.csv"}).listUnits, ListUnit::Miles);
}

// The three parses run one after another in one process, so a scan position or an error left over
// from the refused -x would spoil the two that follow.
TEST(CommandLineTest, ParsingAgainStartsAfresh) {
  EXPECT_EQ(Refused({"-x"}), "unknown option '-x'");
  EXPECT_EQ(Parsed({"export"}).kind, CommandKind::Export);
  EXPECT_EQ(Parsed({"import", "f.csv"}).inputFiles, std::vector<std::string>{"f.csv"});
}

TEST(CommandLineTest, VersionIsTheProjectVersion) {
  EXPECT_EQ(VersionText(), "spokepad " + std::string(kVersion));
  // With an empty version the comparison above could still hold, both sides being just the name
  // and a space.
  EXPECT_FALSE(kVersion.empty());
  // Only this piece of the usage text is pinned; changing the options in it means changing the
  // test too.
  EXPECT_NE(
      UsageText().find("spokepad import [--data-dir DIR] [--wait] [--replace [--allow-empty]]"),
      std::string::npos);
}

}  // namespace
}  // namespace spokepad
