// import as a whole: several files as one change, doubles, --replace, and
// the CSV a spreadsheet writes.
#include "cli/import_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/data_folder_startup.h"
#include "cli/command_line.h"
#include "cli/import_helpers.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::Import;
using test::Slurp;
using test::Write;

// The nine columns as export prints them, CRLF included. The tests use it both to build input and
// to state what export must give back byte for byte, so a change here changes both sides.
const std::string kHeader = "month,day,bike,miles,hours,minutes,start,destination,route\r\n";
// Two equal rides on 5 July: the same way to work and back, twice a day.
const std::string kRows =
    "7,5,Trek,12.3,0,40,Home,Office,Main Road\r\n"
    "7,5,Trek,12.3,0,40,Home,Office,Main Road\r\n"
    "7,6,Schwinn,30,1,45,Home,Lake,\r\n";

// Goes through the export command itself and hands back only its standard output. The exit code
// and messages are dropped, so a failing export shows up as a text that does not match.
std::string Export(const fs::path& data) {
  return test::RunCommandIn(data, "export", {}).out;
}

TEST(ImportCommand, TheSameFileTwiceAddsNothingAndSaysSo) {
  test::TempDir files, data;
  const fs::path csv = files.path() / "rides.csv";
  Write(csv, kHeader + kRows);
  // The second of two equal rows is a double of the first.
  EXPECT_EQ(Import(data.path(), {csv.string()}).err, "2 rides imported, 1 already in the diary\n");
  // The whole file is kept, not just the number of rides, so that the second import is shown to
  // leave every byte alone.
  const std::string diary = Slurp(data.path() / "RIDEDATA.SP");
  EXPECT_EQ(Import(data.path(), {csv.string()}).err, "0 rides imported, 3 already in the diary\n");
  EXPECT_EQ(Slurp(data.path() / "RIDEDATA.SP"), diary);
  EXPECT_EQ(Import(data.path(), {"--allow-doubles", csv.string()}).err, "3 rides imported\n");
  // 2 rides from the first import, 0 from the second and 3 from the one with --allow-doubles,
  // which takes the equal rows of the file as well.
  EXPECT_EQ(test::Rides(data.path()).rideCount(), 5);
}

TEST(ImportCommand, DoublesAreFoundByNameNotPosition) {
  test::TempDir data;
  // A list that holds a name twice (the list editor allows it): a ride naming
  // the second Trek is the same ride as one naming the first.
  Write(data.path() / "BICYCLES.SP", "Trek\r\nSchwinn\r\nTrek\r\n");
  ASSERT_EQ(
      Import(data.path(), {"-"}, "month,day,bike,miles,hours,minutes\r\n7,5,Trek,1,1,0\r\n").code,
      0);
  RideTable rides = test::Rides(data.path());
  // Positions in the list count from 1, so 3 is the second Trek. The row imported next finds the
  // name at position 1, and comparing the numbers alone would take it for a new ride.
  rides.Slot(1).bike = 3;
  Write(data.path() / "RIDEDATA.SP", EncodeRideFile(rides));
  EXPECT_EQ(
      Import(data.path(), {"-"}, "month,day,bike,miles,hours,minutes\r\n7,5,Trek,1,1,0\r\n").err,
      "0 rides imported, 1 already in the diary\n");
  // Another field differing is another ride.
  EXPECT_EQ(
      Import(data.path(), {"-"}, "month,day,bike,miles,hours,minutes\r\n7,5,Trek,1.1,1,0\r\n").err,
      "1 ride imported\n");
}

TEST(ImportCommand, ReplaceGivesBackExactlyAnEditedExport) {
  test::TempDir files, data;
  // The route list holds a name before any import, so that names from the files have to be added
  // behind it.
  Write(data.path() / "sp_via.sp", "Hills\r\n");
  const fs::path csv = files.path() / "rides.csv";
  Write(csv, kHeader + kRows);
  // kRows holds two equal rows. Without --allow-doubles one would be dropped and the export below
  // would be a row short.
  ASSERT_EQ(Import(data.path(), {"--allow-doubles", csv.string()}).code, 0);
  const std::string exported = Export(data.path());
  ASSERT_EQ(exported, kHeader +
                          "7,5,Trek,12.3,0,40,Home,Office,Main Road\r\n"
                          "7,5,Trek,12.3,0,40,Home,Office,Main Road\r\n"
                          "7,6,Schwinn,30,1,45,Home,Lake,\r\n");
  // Edited in a spreadsheet: one ride's miles corrected, one ride added with
  // a new bike, the ride on 6 July deleted.
  const std::string edited = kHeader +
                             "3,1,Gravel,8.5,0,35,Home,Lake,Hills\r\n"
                             "7,5,Trek,12.3,0,40,Home,Office,Main Road\r\n"
                             "7,5,Trek,12.8,0,40,Home,Office,Main Road\r\n";
  Write(csv, edited);
  // The 12.3 mile Trek ride equals one in the diary, yet all 3 rows count as imported: under
  // --replace the old rides are not there to be doubles of.
  test::ImportOutcome outcome = Import(data.path(), {"--replace", csv.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "3 rides imported\n");
  // The edited rows are already in date order, so a sort by date leaves them where they are and
  // the texts can be compared whole.
  EXPECT_EQ(Export(data.path()), edited);
  // The lists keep their names in their order and gain the new ones.
  EXPECT_EQ(Slurp(data.path() / "BICYCLES.SP"), "Trek\r\nSchwinn\r\nGravel\r\n");
  // Main Road came with the first import. The edited file's March ride names Hills, which is found
  // in the list and not added again.
  EXPECT_EQ(Slurp(data.path() / "sp_via.sp"), "Hills\r\nMain Road\r\n");

  // A header alone empties the diary only when that is asked for.
  Write(csv, kHeader);
  EXPECT_EQ(Import(data.path(), {"--replace", "--allow-empty", csv.string()}).err,
            "0 rides imported\n");
  EXPECT_EQ(Slurp(data.path() / "RIDEDATA.SP"), "");
}

// Files that give no ride (a header alone, another sport, a --year typo)
// leave a replaced diary as it was.
struct NoRideCase {
  // Becomes the last part of the test's name, so it must differ from case to case and be made of
  // letters and digits, without spaces.
  const char* what;
  std::vector<std::string> options;
  // The content of the file, not its path; the test writes it to disk.
  std::string file;
};

class ReplaceWithNoRide : public ::testing::TestWithParam<NoRideCase> {};

TEST_P(ReplaceWithNoRide, ChangesNothingAndSaysSo) {
  test::TempDir files, data;
  const fs::path csv = files.path() / "rides.csv";
  Write(csv, kHeader + kRows);
  // A real import comes first, so that there are rides and bikes to lose.
  ASSERT_EQ(Import(data.path(), {csv.string()}).code, 0);
  const std::string diary = Slurp(data.path() / "RIDEDATA.SP");
  const std::string bikes = Slurp(data.path() / "BICYCLES.SP");
  // The name has no extension: the cases put CSV or GPX text in it, and the name cannot tell
  // which.
  const fs::path given = files.path() / "given";
  Write(given, GetParam().file);
  // A copy, since the parameter is const. The command gets --replace, then the case's options,
  // then the file, as in "--replace --year 2042 given".
  std::vector<std::string> args = GetParam().options;
  args.insert(args.begin(), "--replace");
  args.push_back(given.string());
  test::ImportOutcome outcome = Import(data.path(), args);
  EXPECT_EQ(outcome.code, 65);
  // Searched for, not compared whole, because a case may print other lines too, such as one about
  // a sport left out.
  EXPECT_NE(outcome.err.find("spokepad: the files give no ride, and --replace would leave the "
                             "diary empty; nothing was changed (--replace --allow-empty empties "
                             "it)\n"),
            std::string::npos)
      << outcome.err;
  EXPECT_EQ(outcome.err.find("rides imported"), std::string::npos) << outcome.err;
  EXPECT_EQ(Slurp(data.path() / "RIDEDATA.SP"), diary);
  EXPECT_EQ(Slurp(data.path() / "BICYCLES.SP"), bikes);
}

// The same points and times as kRideGpx below. Only the type element differs, so the sport alone
// decides that this file gives no ride.
const char kRunGpx[] =
    "<gpx version=\"1.1\"><trk><type>running</type><trkseg>"
    "<trkpt lat=\"52.0\" lon=\"4.0\"><time>2024-07-05T07:00:00Z</time></trkpt>"
    "<trkpt lat=\"52.1\" lon=\"4.0\"><time>2024-07-05T08:00:00Z</time></trkpt>"
    "</trkseg></trk></gpx>\n";
// Its points are dated 2024, which is what makes --year 2042 leave the ride out.
const char kRideGpx[] =
    "<gpx version=\"1.1\"><trk><trkseg>"
    "<trkpt lat=\"52.0\" lon=\"4.0\"><time>2024-07-05T07:00:00Z</time></trkpt>"
    "<trkpt lat=\"52.1\" lon=\"4.0\"><time>2024-07-05T08:00:00Z</time></trkpt>"
    "</trkseg></trk></gpx>\n";

INSTANTIATE_TEST_SUITE_P(Files, ReplaceWithNoRide,
                         ::testing::Values(NoRideCase{"HeaderOnly", {}, kHeader},
                                           NoRideCase{"AnotherSport", {}, kRunGpx},
                                           NoRideCase{"YearTypo", {"--year", "2042"}, kRideGpx}),
                         [](const ::testing::TestParamInfo<NoRideCase>& info) {
                           return std::string(info.param.what);
                         });

TEST(ImportCommand, AllowEmptyGoesOnlyWithReplace) {
  test::TempDir data;
  test::ImportOutcome outcome = Import(data.path(), {"--allow-empty", "-"}, kHeader);
  // Options that do not go together give 2, unlike the 65 for files whose content cannot be used.
  EXPECT_EQ(outcome.code, 2);
  EXPECT_NE(outcome.err.find("'--allow-empty' goes only with --replace"), std::string::npos)
      << outcome.err;
}

TEST(ImportCommand, OneBadFileAmongManyChangesNothingUnderStrict) {
  test::TempDir files, data;
  Write(data.path() / "BICYCLES.SP", "Trek\r\n");
  const fs::path good = files.path() / "good.csv";
  Write(good, kHeader + kRows);
  const fs::path bad = files.path() / "bad.csv";
  Write(bad, "month,day,bike,miles,hours,minutes\r\n13,1,Trek,1,1,0\r\n7,1,Trek,1,0,0\r\n");
  const fs::path gpx = files.path() / "broken.gpx";
  Write(gpx, "<gpx><trk>\n</gpx>\n");
  test::ImportOutcome outcome = Import(
      data.path(), {"--strict", good.string(), bad.string(), "-", gpx.string(), "missing.csv"},
      "month,day,bike,miles,hours,minutes\r\n1,1,Trek,1e3,1,0\r\n");
  EXPECT_EQ(outcome.code, 1);  // a file that cannot be read at all is no bad row
  // Messages come in the order of the arguments, and reading goes on past a bad file, so one run
  // tells about all of them. Standard input is named "-", and good.csv has no line.
  EXPECT_EQ(outcome.err, bad.string() + ":2: month 13 is not 1 to 12\n" + bad.string() +
                             ":3: no riding time: hours and minutes are both 0\n"
                             "-:2: miles '1e3' is not a decimal number such as 12.3\n" +
                             gpx.string() +
                             ":2: not well-formed XML: mismatched tag\n"
                             "missing.csv: cannot be opened: No such file or directory\n");
  // good.csv names Schwinn, which is not in this list. A list that is still only Trek shows that
  // new names are not saved ahead of the rides.
  EXPECT_EQ(Slurp(data.path() / "BICYCLES.SP"), "Trek\r\n");
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));

  // Only the bad rows are left now, without the broken GPX and the missing file, and the code goes
  // from 1 to 65.
  test::ImportOutcome rowsOnly = Import(data.path(), {"--strict", good.string(), bad.string()});
  EXPECT_EQ(rowsOnly.code, 65);
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));
}

TEST(ImportCommand, ASpreadsheetsCsvImportsWithOneLineAboutItsOwnColumns) {
  test::TempDir data;
  // The text starts with a UTF-8 byte order mark, and the names vary in case and have spaces
  // around them. The escape \xBF ends before the M only because M is no hex digit; a column name
  // starting with A to F would need a split literal.
  test::ImportOutcome outcome =
      Import(data.path(), {"-"},
             "\xEF\xBB\xBFMonth, Day ,BIKE,Miles,Hours,Minutes,Notes,Weather\r\n"
             "5,1,Trek, 12.5 , 1 ,5,windy,\"rain, then sun\"\r\n");
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "-:1: columns ignored: 'Notes', 'Weather'\n1 ride imported\n");
  // The comma inside the quoted weather does not start a new field, the spaces around 12.5 and 1
  // are gone, and the three columns the input lacks come out empty.
  EXPECT_EQ(Export(data.path()), kHeader + "5,1,Trek,12.5,1,5,,,\r\n");
}

TEST(ImportCommand, ASemicolonSpreadsheetWithDecimalCommasImports) {
  test::TempDir data;
  // With semicolons between the fields a comma can be the decimal sign: 12,5 is read as 12.5, and
  // export writes it with a point.
  test::ImportOutcome outcome =
      Import(data.path(), {"-"}, "month;day;bike;miles;hours;minutes\r\n5;1;Trek;12,5;1;5\r\n");
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(Export(data.path()), kHeader + "5,1,Trek,12.5,1,5,,,\r\n");
}

// A training service's list of a rider's activities, as its bulk export
// writes it.
const std::string kActivityList =
    "Activity ID,Activity Date,Activity Name,Activity Type,Elapsed Time,Moving Time,Distance,"
    "Activity Gear,Filename,Distance\n"
    "1,\"Jan 5, 2024, 7:00:00 AM\",Commute,Ride,3000,2400,16.09344,Trek,a/1.fit,16093.4\n"
    "2,\"Jan 6, 2024, 7:00:00 AM\",Jog,Run,1800,1800,5,,a/2.gpx,5000\n"
    "3,\"Jan 7, 2024, 7:00:00 AM\",Zwift,Virtual Ride,3600,3600,32.18688,,a/3.fit,32186.9\n"
    "4,\"Dec 30, 2023, 9:00:00 AM\",Old year,Ride,3600,3600,10,Trek,a/4.fit,10000\n";

TEST(ImportCommand, AnActivityListGivesItsRidesWithTheGearAsBike) {
  test::TempDir data;
  test::ImportOutcome outcome =
      Import(data.path(), {"--list-units", "km", "--year", "2024", "-"}, kActivityList);
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err,
            "-: 1 activity of 'Run' left out: not a bike ride (--any-sport takes it)\n"
            "1 activity of other years than 2024 left out\n2 rides imported\n"
            "1 activity of other sports left out (1 Run)\n");
  // 16.09344 km / 1.609344 is 10 miles, taken from the first Distance column; the second, 16093.4,
  // read as km would give 10000. The time is the moving time: 2400 s is 0:40, where the elapsed
  // 3000 s would be 0:50. The virtual ride counts as a ride and, having no gear, names no bike.
  EXPECT_EQ(Export(data.path()), kHeader + "1,5,Trek,10,0,40,,,\r\n1,7,,20,1,0,,,\r\n");
}

TEST(ImportCommand, AnActivityListWithoutItsUnitChangesNothingAndAsksForIt) {
  test::TempDir data;
  test::ImportOutcome outcome = Import(data.path(), {"-"}, kActivityList);
  EXPECT_EQ(outcome.code, 65);
  EXPECT_EQ(outcome.err,
            "-:1: an activity list does not say whether its distances are kilometres or miles: "
            "give --list-units km or --list-units mi as the account that wrote it is set\n");
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));
}

// A kill before each save step of an import in turn, then the start-up
// recovery: the rides and the grown list are both old or both new.
TEST(ImportCommand, AKillAtAnyStepLeavesTheDiaryWhole) {
  test::TempDir files;
  const fs::path csv = files.path() / "rides.csv";
  Write(csv, kHeader + kRows);
  // Parsed here and run through RunImportCommand below, because the test must pass in the rig's
  // own folder, the one that can be told to kill the process.
  auto parsed = ParseCommandLine({"spokepad", "import", csv.string()});
  const CommandLine line = std::get<CommandLine>(parsed);
  // The old list lacks both bikes in kRows, so the import has to change the list as well as the
  // ride file, and a kill can fall between the two.
  const auto writeOld = [](const test::TestRig& rig) {
    rig.WriteFile("BICYCLES.SP", "Gravel\r\n");
    rig.WriteFile("RIDEDATA.SP", std::string(22, '\0'));
  };
  const auto import = [&](test::TestRig& rig) {
    std::ostringstream out, err;
    std::istringstream in;
    return RunImportCommand(line, rig.folder, CommandStreams{out, err, in});
  };
  // An import that runs to its end supplies the bytes that count as "new".
  test::TestRig done;
  writeOld(done);
  ASSERT_EQ(import(done), 0);
  // Both files must match the same side. A grown list beside the old rides, or the reverse, is
  // "torn".
  const auto stateOf = [&](const test::TestRig& rig) {
    const std::string bikes = rig.ReadFile("BICYCLES.SP"), rides = rig.ReadFile("RIDEDATA.SP");
    if (bikes == "Gravel\r\n" && rides == std::string(22, '\0')) return std::string("old");
    if (bikes == done.ReadFile("BICYCLES.SP") && rides == done.ReadFile("RIDEDATA.SP"))
      return std::string("new");
    return "torn: " + bikes;
  };
  int olds = 0, news = 0;
  // The number of save steps is not written down: the loop ends at the first n that no longer
  // kills the child, so added steps are covered without a change here.
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed before save step " + std::to_string(n));
    test::TestRig rig;
    writeOld(rig);
    // The kill ends only the child. What it had written stays on disk for the parent to recover.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Set in the child's memory only, so the parent's folder can run the recovery without being
      // killed. _exit then leaves without running destructors or exit handlers that belong to the
      // parent.
      rig.folder.KillBeforeSaveStep(n);
      ::_exit(import(rig));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Not killed means n lies past the last step, and the import must then have succeeded.
    if (!WIFSIGNALED(status)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      break;
    }
    RecoverDataFolder(rig.folder);
    const std::string state = stateOf(rig);
    EXPECT_TRUE(state == "old" || state == "new") << state;
    (state == "new" ? news : olds)++;
  }
  // Kills must have landed on both sides of the point where the change takes hold. A loop that
  // ended at n = 1 would otherwise pass without having tested a kill.
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

}  // namespace
}  // namespace spokepad
