// import of folders, compressed files and archives, and of many files of
// which some are bad: every file gives its rides or is left out with its
// reason, the summary counts both, the exit status is the worst file's.
#include "activities/import_sources.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/import_command.h"
#include "cli/import_helpers.h"
#include "support/packed_members.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::Gzipped;
using test::Import;
using test::Member;
using test::Packed;
using test::Rides;
using test::RunTool;
using test::Slurp;
using test::TarGzipped;
using test::Write;
using test::Zipped;

// Checks the import command end to end: a test writes its input into one temporary folder, runs
// the import against a second one that holds the diary, and then compares the exit code, the
// messages on the error stream and the rides stored. The input is built from small CSV and GPX
// texts and from FIT files that suite set-up generates, which helpers wrap in gzip, tar or zip.
// Tests with exact figures read the diary back through the export command. The size limit test
// calls the command directly, because it passes a limit of its own.
const std::string kCsv = "month,day,bike,miles,hours,minutes\n7,5,Trek,12.3,0,40\n";
// Another day, distance and time than kCsv, so that the two count as separate rides when imported
// together.
const std::string kOtherCsv = "month,day,bike,miles,hours,minutes\n7,6,Trek,30,1,45\n";
// Two minutes of riding at 20 mph, in steps of 30 seconds.
const std::string kGpx =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><type>cycling</type><trkseg>\n"
    "<trkpt lat=\"47.0\" lon=\"8.0\"><time>2024-05-01T08:00:00Z</time></trkpt>\n"
    "<trkpt lat=\"47.0024\" lon=\"8.0\"><time>2024-05-01T08:00:30Z</time></trkpt>\n"
    "<trkpt lat=\"47.0048\" lon=\"8.0\"><time>2024-05-01T08:01:00Z</time></trkpt>\n"
    "<trkpt lat=\"47.0072\" lon=\"8.0\"><time>2024-05-01T08:01:30Z</time></trkpt>\n"
    "<trkpt lat=\"47.0096\" lon=\"8.0\"><time>2024-05-01T08:02:00Z</time></trkpt>\n"
    "</trkseg></trk></gpx>\n";

// For messages of which only a part is pinned; where the whole output is known, the tests compare
// it exactly, which also catches extra lines.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The FIT files the format's own SDK writes, once for the suite.
class ImportSources : public ::testing::Test {
 protected:
  // GoogleTest calls this for each suite whose fixture inherits it, so it also runs for PackedFile
  // and ExportWithItsList. The suites run one after the other and share the one pointer.
  static void SetUpTestSuite() {
    fit_ = new test::TempDir;
    RunTool(std::string(SPOKEPAD_NODE) + " " + SPOKEPAD_FIT_FIXTURE_SCRIPT + " " +
            fit_->path().string());
  }
  static void TearDownTestSuite() {
    delete fit_;
    // The next suite's set-up assigns the pointer anew; until then null marks that there are no
    // fixtures.
    fit_ = nullptr;
  }
  // Gives the raw bytes, ready to be wrapped in an archive. Works only between suite set-up and
  // tear-down, as it goes through fit_.
  static std::string Fit(const std::string& name) { return Slurp(fit_->path() / name); }

  // GoogleTest builds a new fixture object per test, so both folders start fresh. Input and diary
  // are kept apart so that importing a whole folder does not walk over the diary's own files.
  test::TempDir files;
  test::TempDir data;

 private:
  static test::TempDir* fit_;
};
test::TempDir* ImportSources::fit_ = nullptr;

TEST_F(ImportSources, AFolderIsReadWholeThroughSubfoldersAndALoopOnce) {
  const fs::path top = files.path() / "device";
  fs::create_directories(top / "sub" / "deeper");
  Write(top / "b.csv", kCsv);
  Write(top / "sub" / "ride.gpx", kGpx);
  Write(top / "sub" / "deeper" / "a.csv", kOtherCsv);
  // The one file here that is no ride; its skip message shows by which path the folder was
  // entered, and how often.
  Write(top / "sub" / "notes.txt", "Remember to oil the chain.\n");
  // A link back up the tree, and a second way into one folder.
  fs::create_directory_symlink("../..", top / "sub" / "deeper" / "up");
  // A relative link target is resolved from the folder that holds the link, so this one leads to
  // top/sub, and "../.." above leads from deeper back to top.
  fs::create_directory_symlink("sub", top / "again");

  test::ImportOutcome outcome = Import(data.path(), {"--any-sport", top.string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  // "again" comes first by name: the folder is read through it, and once.
  EXPECT_EQ(outcome.err, (top / "again" / "notes.txt").string() +
                             ": no ride file (FIT, GPX, TCX or CSV of rides), skipped\n"
                             "3 rides imported\n1 file skipped\n");
  // One ride each from b.csv, ride.gpx and a.csv. Had sub been read through both of its names, the
  // summary above would count its files twice.
  EXPECT_EQ(Rides(data.path()).rideCount(), 3);
}

// One way of packing a single ride. The bytes come from a function and not from a stored string
// because the parameters are built when the tests are registered, before suite set-up has made the
// FIT files.
struct PackedCase {
  const char* name;
  const char* fileName;
  // A plain function pointer is enough, as the lambdas below capture nothing. Cases that are not
  // about FIT ignore the argument.
  std::string (*bytes)(const std::string& fit);
};

class PackedFile : public ImportSources, public ::testing::WithParamInterface<PackedCase> {};

TEST_P(PackedFile, IsReadAsItsContents) {
  const fs::path file = files.path() / GetParam().fileName;
  Write(file, GetParam().bytes(Fit("one_session.fit")));
  test::ImportOutcome outcome = Import(data.path(), {file.string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  // The exact match also shows that the packing itself causes no skip line or other message.
  EXPECT_EQ(outcome.err, "1 ride imported\n");
  EXPECT_EQ(Rides(data.path()).rideCount(), 1);
}

// Covers a compressed file, a compressed archive, a compressed file inside an archive, and a name
// that hides the packing. The last argument makes the case's name part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PackedFile,
    ::testing::Values(
        PackedCase{"FitGz", "ride.fit.gz", [](const std::string& fit) { return Gzipped(fit); }},
        PackedCase{"GpxGz", "ride.gpx.gz", [](const std::string&) { return Gzipped(kGpx); }},
        PackedCase{"CsvTarGz", "rides.tar.gz",
                   [](const std::string&) {
                     return TarGzipped({{"rides/a.csv", kCsv}});
                   }},
        PackedCase{"GzInTar", "rides.tar",
                   [](const std::string& fit) {
                     return Packed(ARCHIVE_FORMAT_TAR_USTAR, false, {{"x.fit.gz", Gzipped(fit)}});
                   }},
        // No name tells it: a gzip named .csv is read as what it holds.
        PackedCase{"Misnamed", "ride.csv", [](const std::string& fit) { return Gzipped(fit); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportSources, ABulkExportZipGivesTheRidesOfAllItsActivities) {
  const fs::path zip = files.path() / "export_12345.zip";
  // Two members give rides, 100 and 101. The running activity is counted as another sport and not
  // as a skipped file, so the three skipped are profile.csv, the photo and the route. The photo's
  // length is given explicitly because its bytes contain zeros, at which a plain literal would be
  // cut short.
  Write(zip, Zipped({{"profile.csv", "Athlete ID,Email\n1,a@b.c\n"},
                     {"activities/100.fit.gz", Gzipped(Fit("one_session.fit"))},
                     {"activities/101.gpx.gz", Gzipped(kGpx)},
                     {"activities/102.fit.gz", Gzipped(Fit("running.fit"))},
                     {"media/photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11)},
                     {"routes/route.xml", "<kml><Document/></kml>\n"}}));
  test::ImportOutcome outcome = Import(data.path(), {zip.string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  const std::string name = zip.string();
  // Comparing the whole text also pins the order of the messages, which here is the order of the
  // members in the zip.
  EXPECT_EQ(outcome.err,
            name + "/profile.csv: no ride file (FIT, GPX, TCX or CSV of rides), skipped\n" + name +
                "/activities/102.fit.gz: offset 924: an activity of 'running' left out: not a "
                "bike ride (--any-sport takes it)\n" +
                name + "/media/photo.jpg: no ride file (FIT, GPX, TCX or CSV of rides), skipped\n" +
                name +
                "/routes/route.xml: no ride file (FIT, GPX, TCX or CSV of rides), skipped\n"
                "2 rides imported\n"
                "1 activity of other sports left out (1 running)\n"
                "3 files skipped\n");
  EXPECT_EQ(Rides(data.path()).rideCount(), 2);
}

// The list of a service's export beside the files it names: a row whose
// file is read gives way to the file's ride, which takes the row's gear as
// its bike; a row whose file is not there comes in from the row.
const std::string kListOfTheExport =
    "Activity ID,Activity Date,Activity Name,Activity Type,Elapsed Time,Moving Time,Distance,"
    "Activity Gear,Filename,Distance\n"
    "100,\"May 1, 2024, 7:30:00 AM\",Morning,Ride,1300,1200,12.35,Canyon,"
    "activities/100.fit.gz,12345.7\n"
    "101,\"May 1, 2024, 8:00:00 AM\",Short,Ride,120,120,0.6,Trek,activities/101.gpx.gz,600\n"
    "102,\"May 2, 2024, 7:00:00 AM\",Jog,Run,1800,1800,5,,activities/102.fit.gz,5000\n"
    "103,\"May 3, 2024, 7:00:00 AM\",Lost,Ride,3600,3600,20,Trek,activities/103.fit.gz,20000\n"
    "104,\"May 4, 2024, 7:00:00 AM\",Swim,Swim,1800,1800,1,,activities/104.fit.gz,1000\n";

// The parameter says whether the export is a zip (true) or an unpacked folder (false).
class ExportWithItsList : public ImportSources, public ::testing::WithParamInterface<bool> {};

TEST_P(ExportWithItsList, EveryRideComesInOnceFromItsFileWhereTheFileIsThere) {
  const bool zipped = GetParam();
  // Activities 100, 101 and 102 of the list have their files here, while 103 and 104 do not, so
  // both ways of handling a row occur in one import.
  const std::vector<Member> members = {{"activities.csv", kListOfTheExport},
                                       {"activities/100.fit.gz", Gzipped(Fit("one_session.fit"))},
                                       {"activities/101.gpx.gz", Gzipped(kGpx)},
                                       {"activities/102.fit.gz", Gzipped(Fit("running.fit"))}};
  // Messages name a member as the archive's path followed by the member's, so the same expected
  // text, built from top, fits both forms.
  fs::path top = files.path() / "export";
  if (zipped) {
    top = files.path() / "export.zip";
    Write(top, Zipped(members));
  } else {
    for (const auto& [path, bytes] : members) {
      // Makes top itself for activities.csv and the activities folder for the others; Write is
      // then given a path whose folder exists.
      fs::create_directories((top / path).parent_path());
      Write(top / path, bytes);
    }
  }
  // The list's Distance columns name no unit, so the option supplies it: the 20 of row 103 becomes
  // 20 / 1.609344 = 12.427 miles.
  test::ImportOutcome outcome = Import(data.path(), {"--list-units", "km", top.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const std::string list = (top / "activities.csv").string();
  // The runner's message comes from the file of 102, and its row adds no second one; the swim has
  // no file and is reported from the list. Although the list is the first member of the zip, its
  // message follows the file's, as its rows are settled after the files are read.
  EXPECT_EQ(outcome.err, (top / "activities/102.fit.gz").string() +
                             ": offset 924: an activity of 'running' left out: not a bike ride "
                             "(--any-sport takes it)\n" +
                             list +
                             ": 1 activity of 'Swim' left out: not a bike ride (--any-sport "
                             "takes it)\n"
                             "3 rides imported\n"
                             "2 activities of other sports left out (1 Swim, 1 running)\n");
  // The FIT file's own distance and timer (12,345.67 m, 20 minutes) and the
  // GPX track (1,067 m in two minutes), each with its row's gear, not the
  // rows' rounded figures; the lost file's ride from its row (20 km).
  EXPECT_EQ(test::RunCommandIn(data.path(), "export", {}).out,
            "month,day,bike,miles,hours,minutes,start,destination,route\r\n"
            "5,1,Canyon,7.67124368687,0,20,,,\r\n"
            "5,1,Trek,0.663152798446,0,2,,,\r\n"
            "5,3,Trek,12.42742384474,1,0,,,\r\n");
  // A second time: nothing more.
  outcome = Import(data.path(), {"--list-units", "km", top.string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  // The rides are recognised whether they came from a file or, like 103, from a row.
  EXPECT_TRUE(Has(outcome.err, "0 rides imported, 3 already in the diary\n")) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(AsFolderAndAsZip, ExportWithItsList, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Zipped" : "Unpacked"; });

TEST_F(ImportSources, ARowWhoseFileIsLeftOutWithProblemsComesInFromTheRow) {
  const fs::path top = files.path() / "export";
  fs::create_directories(top / "activities");
  Write(top / "activities.csv", kListOfTheExport);
  // The GPX is cut before it is compressed, so the gzip is whole and the fault lies in the XML
  // inside it.
  Write(top / "activities" / "101.gpx.gz", Gzipped(kGpx.substr(0, kGpx.size() / 2)));
  test::ImportOutcome outcome =
      Import(data.path(), {"--list-units", "km", "--bike", "Gravel", top.string()});
  // The status reports the broken file even though its ride was recovered from the row. Row 101
  // gives 0.6 km = 0.3728 miles, where the whole track would have given 0.6632, so the export
  // below shows which source was used.
  EXPECT_EQ(outcome.code, 65) << outcome.err;
  // 100 and 103 from their rows (their files are not in the export), 101
  // from its row as its file is broken; the rows name their bikes, the
  // bike of the command line is for the files' rides.
  EXPECT_EQ(test::RunCommandIn(data.path(), "export", {}).out,
            "month,day,bike,miles,hours,minutes,start,destination,route\r\n"
            "5,1,Canyon,7.673934224134,0,20,,,\r\n"
            "5,1,Trek,0.3728227153424,0,2,,,\r\n"
            "5,3,Trek,12.42742384474,1,0,,,\r\n");
}

TEST_F(ImportSources, AListOfSeveralYearsIsNeverMixedIntoOneSeason) {
  const fs::path list = files.path() / "activities.csv";
  // The header names the unit here, so no --list-units is needed. The dates span two years, one
  // row in 2023 and two in 2024.
  Write(list,
        "Activity Date,Activity Type,Moving Time,Distance (km),Filename\n"
        "\"Dec 30, 2023, 9:00:00 AM\",Ride,3600,20,\n"
        "\"Jan 2, 2024, 9:00:00 AM\",Ride,3600,30,\n"
        "\"Jan 3, 2024, 9:00:00 AM\",Ride,3600,30,activities/9.fit\n");
  test::ImportOutcome outcome = Import(data.path(), {list.string()});
  EXPECT_EQ(outcome.code, 65) << outcome.err;
  EXPECT_TRUE(Has(outcome.err, "2023")) << outcome.err;
  // The refusal comes before anything is written: not even an empty ride file is left.
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));
  // --seasons files each row by its year.
  const fs::path seasons = files.path() / "seasons";
  outcome = Import(data.path(), {"--seasons", seasons.string(), list.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(Rides(seasons / "2023").rideCount(), 1);
  // The row of January 3 names a file that is not there and still counts, taken from the row as in
  // an export.
  EXPECT_EQ(Rides(seasons / "2024").rideCount(), 2);
}

TEST_F(ImportSources, AFileThatCannotBeReadLeavesTheOthersIn) {
  const fs::path good = files.path() / "good.csv";
  Write(good, kCsv);
  const fs::path gone = files.path() / "gone.csv";
  test::ImportOutcome outcome = Import(data.path(), {good.string(), gone.string()});
  // A file that cannot be opened gives status 1, whereas one with bad contents gives 65 in the
  // tests below; the good file's ride stays in either way.
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.err, gone.string() +
                             ": cannot be opened: No such file or directory\n"
                             "1 ride imported\n1 file could not be read\n");
  EXPECT_EQ(Rides(data.path()).rideCount(), 1);
}

TEST_F(ImportSources, ADanglingLinkInAFolderCannotBeReadAndTheRestGoesIn) {
  const fs::path top = files.path() / "rides";
  fs::create_directory(top);
  Write(top / "a.csv", kCsv);
  // The link is made without its target existing. Being named like a ride file, it has to be
  // reported as unreadable and not passed over in silence.
  fs::create_symlink("nowhere.csv", top / "b.csv");
  test::ImportOutcome outcome = Import(data.path(), {top.string()});
  EXPECT_EQ(outcome.code, 1);
  EXPECT_TRUE(Has(outcome.err, (top / "b.csv").string() + ": cannot be opened: No such file"))
      << outcome.err;
  EXPECT_EQ(Rides(data.path()).rideCount(), 1);
}

TEST_F(ImportSources, ADamagedFileIsLeftOutWithItsNamesAndTheOthersGoIn) {
  // Trek is known beforehand, so good.csv adds no name and a change to this list could come only
  // from one of the bad files.
  Write(data.path() / "BICYCLES.SP", "Trek\r\n");
  const fs::path good = files.path() / "good.csv";
  Write(good, kCsv);
  const fs::path bad = files.path() / "bad.csv";
  Write(bad, "month,day,bike,miles,hours,minutes\n7,1,Schwinn,1,1,0\n13,1,Trek,1,1,0\n");
  const fs::path cut = files.path() / "cut.fit.gz";
  const std::string whole = Gzipped(Fit("one_session.fit"));
  Write(cut, whole.substr(0, whole.size() / 2));
  // The bad file goes first, so that anything it left behind would still be there when the good
  // file is taken in.
  test::ImportOutcome outcome = Import(data.path(), {bad.string(), good.string(), cut.string()});
  EXPECT_EQ(outcome.code, 65);
  EXPECT_TRUE(Has(outcome.err, bad.string() + ":3: month 13 is not 1 to 12\n")) << outcome.err;
  // Only the start of the message is checked, as the reason that follows it is not pinned here.
  EXPECT_TRUE(Has(outcome.err, cut.string() + ": damaged archive: ")) << outcome.err;
  EXPECT_TRUE(Has(outcome.err,
                  "1 ride imported\n2 files with problems left out, none of their rides "
                  "imported\n"))
      << outcome.err;
  // The bad file's good row and the name it brought are not in.
  EXPECT_EQ(Rides(data.path()).rideCount(), 1);
  EXPECT_EQ(Slurp(data.path() / "BICYCLES.SP"), "Trek\r\n");
}

TEST_F(ImportSources, StrictAndReplaceImportNothingWhenAnyFileHasProblems) {
  const fs::path good = files.path() / "good.csv";
  Write(good, kCsv);
  const fs::path bad = files.path() / "bad.csv";
  Write(bad, "month,day,bike,miles,hours,minutes\n13,1,Trek,1,1,0\n");
  ASSERT_EQ(Import(data.path(), {good.string()}).code, 0);
  // The bytes of a diary with one ride, to compare after the refused imports. For --replace this
  // also shows that the old rides are not removed first.
  const std::string before = Slurp(data.path() / "RIDEDATA.SP");
  for (const char* option : {"--strict", "--replace"}) {
    const fs::path other = files.path() / "other.csv";
    Write(other, kOtherCsv);
    // The valid file stands before the bad one, so its ride is read before the problem is met and
    // must still not reach the diary.
    test::ImportOutcome outcome = Import(data.path(), {option, other.string(), bad.string()});
    EXPECT_EQ(outcome.code, 65) << option;
    // No summary follows the problem here, unlike in an import without these options.
    EXPECT_EQ(outcome.err, bad.string() + ":2: month 13 is not 1 to 12\n") << option;
    EXPECT_EQ(Slurp(data.path() / "RIDEDATA.SP"), before) << option;
  }
}

TEST_F(ImportSources, AFileOfNoKnownKindNamedInAFolderIsSkippedWithExitZero) {
  const fs::path top = files.path() / "dump";
  fs::create_directory(top);
  // The literal is split after \x7F because the E of ELF is a hexadecimal digit and would be taken
  // into the escape. The length of 10 keeps the zeros at the end.
  Write(top / "core", std::string("\x7F"
                                  "ELF\x02\x01\x01\0\0\0",
                                  10));
  test::ImportOutcome outcome = Import(data.path(), {top.string()});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, (top / "core").string() +
                             ": no ride file (FIT, GPX, TCX or CSV of rides), skipped\n"
                             "0 rides imported\n1 file skipped\n");
}

// A file inside an archive is no regular file: it is read up to the limit
// and refused past it, so that a small zip of a huge member ends soon.
TEST_F(ImportSources, AMemberPastTheLimitIsRefused) {
  const fs::path zip = files.path() / "bomb.zip";
  // The second member unpacks to 1 MiB of zeros, far past the 5000 bytes allowed below, while
  // a.csv is well within them.
  Write(zip, Zipped({{"a.csv", kCsv}, {"zeros.csv", std::string(size_t{1} << 20, '\0')}}));
  auto parsed = ParseCommandLine({"spokepad", "import", zip.string()});
  // std::get throws if the parser returned an error instead of a command line, so the test fails
  // here and not later.
  const CommandLine line = std::get<CommandLine>(parsed);
  test::TestRig rig;
  std::ostringstream out, err;
  std::istringstream in;
  // The last argument sets the limit for this run, which lets a small member stand in for a huge
  // one.
  const int code = RunImportCommand(line, rig.folder, CommandStreams{out, err, in}, 5000);
  // A member past the limit counts as a file that could not be read, hence 1; the ride of a.csv is
  // kept all the same.
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err.str(), zip.string() +
                           "/zeros.csv: more than 5000 bytes, the most read of one file inside an "
                           "archive\n1 ride imported\n1 file could not be read\n");
}

TEST_F(ImportSources, ArchivesNestedPastTheLimitAreNotRead) {
  // Compressions stacked are one archive to libarchive; archives inside
  // archives are ours to count.
  std::string bytes = kCsv;
  // The loop includes kDeepestPacking itself, so it wraps the CSV in one zip more than that
  // number. The innermost "in.zip" is really the CSV, which would be recognised by its contents if
  // it were reached; 0 rides therefore shows that the reading stopped before it.
  for (int depth = 0; depth <= kDeepestPacking; ++depth) bytes = Zipped({{"in.zip", bytes}});
  const fs::path file = files.path() / "deep.zip";
  Write(file, bytes);
  test::ImportOutcome outcome = Import(data.path(), {file.string()});
  // Nesting too deep is a skip, with status 0, unlike a member that is too big, which gives 1.
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_TRUE(Has(outcome.err,
                  "in.zip: an archive inside archives 4 deep, not read\n0 rides imported\n"
                  "1 file skipped\n"))
      << outcome.err;
}

}  // namespace
}  // namespace spokepad
