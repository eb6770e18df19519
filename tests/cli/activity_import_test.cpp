// GPS activity files into the diary, checked against references that no one
// here wrote: FIT files written by the FIT format's own SDK (its decoder
// says what they hold), track lengths measured by GeographicLib's Python
// port on the same points, moving times worked out by hand.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "activities/fit_decoder.h"
#include "activities/fit_names.h"
#include "cli/import_helpers.h"
#include "cli/run_command_line.h"
#include "rides/ride_file.h"
#include "support/collected_activities.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

using test::ImportOutcome;
using test::Rides;
using test::RunTool;
using test::Slurp;
using test::TimeZone;
using test::Write;
using Outcome = ImportOutcome;

Outcome Import(const fs::path& dataDir, std::vector<std::string> args) {
  return test::Import(dataDir, std::move(args));
}

// The division is done in long double and rounded once to a Real48. The tests compare the result
// byte for byte, so a different rounding on the way would show. 8046.72 m gives exactly 5 miles.
Real48 MilesOfMeters(double meters) {
  return Real48::FromDouble(static_cast<long double>(meters) / 1609.344L);
}

double MilesOf(const RideRecord& ride) {
  return static_cast<double>(ride.miles.ToLongDouble());
}

// The FIT files, written once for the whole suite.
class FitFiles : public ::testing::Test {
 protected:
  // Called once before the first test of the suite, when no fixture object exists yet, which is
  // why the directory is static. The script writes the FIT files and their lists of expected
  // values into it.
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    RunTool(std::string(SPOKEPAD_NODE) + " " + SPOKEPAD_FIT_FIXTURE_SCRIPT + " " +
            dir_->path().string());
  }
  // The pointer is cleared so that nothing can mistake the deleted directory for a live one before
  // the next set-up.
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static fs::path File(const std::string& name) { return dir_->path() / name; }

  // Each test gets a fixture object of its own and so starts with an empty diary directory, apart
  // from the shared FIT files.
  test::TempDir data;

 private:
  static test::TempDir* dir_;
};
test::TempDir* FitFiles::dir_ = nullptr;

TEST_F(FitFiles, TheDecoderReadsWhatTheSdkWrote) {
  std::ifstream expected(File("expected.txt"));
  std::string name, distance, timer, sport;
  size_t index;
  int64_t start;
  std::map<std::string, ActivityFile> decoded;
  int sessions = 0;
  while (expected >> name >> index >> start >> distance >> timer >> sport) {
    ++sessions;
    if (!decoded.count(name)) decoded[name] = DecodeFit(Slurp(File(name)));
    const ActivityFile& file = decoded[name];
    ASSERT_TRUE(file.problems.empty()) << name << ": " << file.problems.front().message;
    ASSERT_LT(index, file.activities.size()) << name;
    const Activity& activity = file.activities[index];
    EXPECT_EQ(activity.startUtc, start) << name;
    if (distance == "-") {
      EXPECT_FALSE(activity.recordedMeters) << name;
    } else {
      ASSERT_TRUE(activity.recordedMeters) << name;
      EXPECT_NEAR(*activity.recordedMeters, std::stod(distance), 1e-9) << name;
    }
    if (timer == "-") {
      EXPECT_FALSE(activity.timerSeconds) << name;
    } else {
      ASSERT_TRUE(activity.timerSeconds) << name;
      EXPECT_NEAR(*activity.timerSeconds, std::stod(timer), 1e-9) << name;
    }
    EXPECT_EQ(activity.sport == ActivitySport::Cycling, sport == "cycling") << name;
  }
  EXPECT_EQ(sessions, 13);
  const std::map<std::string, size_t> manySessions = {
      {"several_sessions.fit", 2}, {"two_equal_sessions.fit", 2}, {"multisport.fit", 5}};
  for (const auto& [file, activities] : decoded) {
    const auto many = manySessions.find(file);
    EXPECT_EQ(activities.activities.size(), many == manySessions.end() ? 1u : many->second) << file;
  }
}

TEST_F(FitFiles, RidesHaveTheDevicesMilesAndTimeOnTheirLocalDates) {
  {
    // The zone matters while the import turns UTC starts into dates. The block ends this object's
    // life before the Tokyo zone is set up below.
    TimeZone zone("America/New_York");
    Outcome outcome =
        Import(data.path(), {File("one_session.fit").string(), File("several_sessions.fit")});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "3 rides imported\n");
  }
  const RideTable rides = Rides(data.path());
  ASSERT_EQ(rides.rideCount(), 3);
  // 1 May 2024 03:30 in New York; 12345.67 m in 1199.5 s of timer.
  EXPECT_EQ(rides.Slot(1).month, 5);
  EXPECT_EQ(rides.Slot(1).day, 1);
  // 12345.67 m is about 7.671 miles. Equal bytes mean the device's own distance was used, not one
  // measured from the track.
  EXPECT_EQ(rides.Slot(1).miles.bytes, MilesOfMeters(12345.67).bytes);
  EXPECT_EQ(rides.Slot(1).hours, 0);
  // 1199.5 s is 19.99 minutes, rounded to 20; cutting off the fraction would give 19.
  EXPECT_EQ(rides.Slot(1).minutes, 20);
  // 30 June 23:30 UTC is still 30 June in New York; 10:00 UTC on 1 July is 1 July.
  EXPECT_EQ(rides.Slot(2).month, 6);
  EXPECT_EQ(rides.Slot(2).day, 30);
  EXPECT_EQ(rides.Slot(2).hours, 1);
  EXPECT_EQ(rides.Slot(2).minutes, 0);
  EXPECT_EQ(rides.Slot(3).month, 7);
  EXPECT_EQ(rides.Slot(3).day, 1);
  EXPECT_EQ(rides.Slot(3).miles.bytes, Real48::FromDouble(5).bytes);  // 8046.72 m
  EXPECT_EQ(rides.Slot(3).minutes, 31);                               // 30.5 rounds up
  // Without --bike the rides carry number 0, no bike from the list.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(rides.Slot(i).bike, 0);

  // A second, empty diary makes Slot(1) the first ride of this import and not one of the New York
  // rides.
  test::TempDir tokyo;
  TimeZone zone("Asia/Tokyo");
  ASSERT_EQ(Import(tokyo.path(), {File("several_sessions.fit")}).code, 0);
  EXPECT_EQ(Rides(tokyo.path()).Slot(1).month, 7);  // 08:30 on 1 July in Tokyo
  EXPECT_EQ(Rides(tokyo.path()).Slot(1).day, 1);
}

TEST_F(FitFiles, WithoutTheDevicesFiguresTheTrackMeasuresTheRide) {
  TimeZone zone("UTC");
  ASSERT_EQ(Import(data.path(), {File("laps_and_pauses.fit")}).code, 0);
  const RideTable rides = Rides(data.path());
  ASSERT_EQ(rides.rideCount(), 1);
  const std::vector<double> reference =
      test::ReferenceLengths(File("points-laps_and_pauses.fit.txt"));
  ASSERT_EQ(reference.size(), 1u);
  // The tolerance is one part in ten thousand, or 1 m in 10 km, since two separate calculations of
  // the track's length need not agree to the last digit.
  EXPECT_NEAR(MilesOf(rides.Slot(1)), reference[0] / 1609.344, reference[0] / 1609.344 * 1e-4);
  // 599 s of riding, the minute standing still and the ten-minute gap left
  // out, 299 s more: 898 s, 15 minutes.
  EXPECT_EQ(rides.Slot(1).hours, 0);
  EXPECT_EQ(rides.Slot(1).minutes, 15);
  EXPECT_EQ(rides.Slot(1).month, 6);
  EXPECT_EQ(rides.Slot(1).day, 1);
}

TEST_F(FitFiles, AnotherSportIsLeftOutUnlessAnySport) {
  Outcome outcome = Import(data.path(), {File("running.fit").string()});
  EXPECT_EQ(outcome.code, 0);
  // The offset of its session message.
  EXPECT_EQ(outcome.err, File("running.fit").string() +
                             ": offset 924: an activity of 'running' left out: not a bike ride "
                             "(--any-sport takes it)\n0 rides imported\n"
                             "1 activity of other sports left out (1 running)\n")
      << outcome.err;
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));
  Outcome any = Import(data.path(), {"--any-sport", File("running.fit").string()});
  EXPECT_EQ(any.err, "1 ride imported\n");
}

TEST_F(FitFiles, ADamagedFileAmongGoodOnesChangesNothingUnderStrict) {
  Write(data.path() / "BICYCLES.SP", "Trek\r\n");
  const std::string csv = (data.path() / "rides.csv").string();
  Write(csv, "month,day,bike,miles,hours,minutes\n3,1,Cannondale,5,1,0\n");
  Outcome outcome =
      Import(data.path(), {"--strict", File("one_session.fit").string(), File("broken.fit"), csv,
                           File("bad_crc.fit"), "--bike", "Schwinn"});
  EXPECT_EQ(outcome.code, 65);
  const std::string lines = outcome.err;
  EXPECT_NE(lines.find(File("broken.fit").string() +
                       ": offset 15801: the file's CRC does not match: the file is damaged\n"),
            std::string::npos)
      << lines;
  EXPECT_EQ(Slurp(data.path() / "BICYCLES.SP"), "Trek\r\n");
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));
}

// What devices write: a wrong CRC over messages that all read, a file cut
// off mid-write, are read with a warning; a file without sessions gives its
// laps or its records; a trainer without distance and a race's transitions
// are left out, told, and no failure.
TEST_F(FitFiles, FilesAsDevicesWriteThemAreReadWithWhatIsLeftOutTold) {
  struct Case {
    const char* file;
    std::vector<std::string> told;  // after the file's name
    int rides;
    int minutes;             // of the first ride
    double meters;           // of the first ride; 0: from the track's reference
    const char* after = "";  // the summary's lines after the count of rides
  };
  const std::string crcWarning =
      ": offset 15801: the file's CRC does not match, but every message in it reads: taken as it "
      "is";
  const Case cases[] = {
      {"bad_crc.fit", {crcWarning}, 1, 20, 12345.67},
      {"cut_off.fit",
       {": offset 7901: the file is cut off: its header announces 15787 bytes of records and a "
        "CRC, 7887 bytes follow; what comes before the cut is taken"},
       1,
       10,
       0},
      {"laps_only.fit", {}, 1, 10, 4200},
      // 1800 s of records, a pause of five minutes between: 8990 m in 1798 s.
      {"records_only.fit", {}, 1, 30, 8990},
      {"indoor_no_distance.fit",
       {": offset 18138: an activity left out: no distance recorded"},
       0,
       0,
       0},
      {"multisport.fit",
       {": offset 132: an activity of 'swimming (open_water)' left out: not a bike ride "
        "(--any-sport takes it)",
        ": offset 1952: an activity of 'running' left out: not a bike ride (--any-sport takes it)",
        ": offset 216: an activity left out: a transition between two sports",
        ": offset 1898: an activity left out: a transition between two sports"},
       1,
       67,
       40000,
       "2 activities of other sports left out (1 running, 1 swimming (open_water))\n"},
  };
  TimeZone zone("UTC");
  for (const Case& c : cases) {
    test::TempDir diary;
    Outcome outcome = Import(diary.path(), {File(c.file).string()});
    EXPECT_EQ(outcome.code, 0) << c.file << ": " << outcome.err;
    std::string expected;
    for (const std::string& line : c.told) expected += File(c.file).string() + line + "\n";
    expected += std::to_string(c.rides) + (c.rides == 1 ? " ride imported\n" : " rides imported\n");
    expected += c.after;
    EXPECT_EQ(outcome.err, expected) << c.file;
    if (c.rides == 0) continue;
    const RideTable rides = Rides(diary.path());
    ASSERT_EQ(rides.rideCount(), c.rides) << c.file;
    EXPECT_EQ(rides.Slot(1).hours * 60 + rides.Slot(1).minutes, c.minutes) << c.file;
    if (c.meters > 0) {
      EXPECT_EQ(rides.Slot(1).miles.bytes, MilesOfMeters(c.meters).bytes) << c.file;
    }
  }
  // With every sport taken the transitions still stay out: the swim, the
  // ride and the run are three activities.
  test::TempDir diary;
  Outcome any = Import(diary.path(), {"--any-sport", File("multisport.fit").string()});
  EXPECT_EQ(any.code, 0);
  EXPECT_NE(any.err.find("3 rides imported\n"), std::string::npos) << any.err;
}

// The sports and file types the messages name are the FIT profile's own
// words, as the format's SDK spells them (in camel case there).
TEST_F(FitFiles, TheSportWordsAreTheProfilesOwn) {
  std::ifstream profile(File("profile_words.txt"));
  std::string kind, word;
  int64_t number = 0;
  std::map<std::string, std::map<int64_t, std::string>> sdk;
  while (profile >> kind >> number >> word) {
    std::string snake;
    for (char c : word) {
      if (std::isupper(static_cast<unsigned char>(c))) {
        snake += '_';
        snake += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      } else {
        snake += c;
      }
    }
    // The manufacturers' own file types are a range, not a type.
    if (kind == "file" && snake.rfind("mfg_range", 0) == 0) continue;
    sdk[kind][number] = snake;
  }
  const std::pair<const char*, std::span<const FitWord>> tables[] = {
      {"sport", FitSportWords()}, {"subSport", FitSubSportWords()}, {"file", FitFileTypeWords()}};
  for (const auto& [name, table] : tables) {
    std::map<int64_t, std::string> ours;
    for (const FitWord& entry : table) ours[entry.number] = std::string(entry.word);
    EXPECT_EQ(ours, sdk[name]) << name;
    EXPECT_FALSE(ours.empty()) << name;
  }
}

TEST_F(FitFiles, DamagedFilesAreLeftOutAndTheOthersGoIn) {
  Write(data.path() / "BICYCLES.SP", "Trek\r\n");
  const std::string csv = (data.path() / "rides.csv").string();
  Write(csv, "month,day,bike,miles,hours,minutes\n3,1,Cannondale,5,1,0\n");
  Outcome outcome = Import(data.path(), {File("broken.fit").string(), File("one_session.fit"), csv,
                                         "--bike", "Schwinn"});
  EXPECT_EQ(outcome.code, 65);
  const std::string& lines = outcome.err;
  EXPECT_NE(lines.find(File("broken.fit").string() +
                       ": offset 15801: the file's CRC does not match: the file is damaged\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("2 rides imported\n1 file with problems left out, none of their rides "
                       "imported\n"),
            std::string::npos)
      << lines;
  // The damaged file came first: the names it placed went out with it, and
  // the good ones placed them again.
  EXPECT_EQ(Slurp(data.path() / "BICYCLES.SP"), "Trek\r\nSchwinn\r\nCannondale\r\n");
  EXPECT_EQ(Rides(data.path()).rideCount(), 2);
}

TEST_F(FitFiles, NamesComeFromTheOptionsAndYearKeepsOneSeason) {
  Write(data.path() / "BICYCLES.SP", "Trek\r\nGravel\r\n");
  // No time zone is set here: the ride is in May, far enough from New Year that every zone puts it
  // in 2024.
  Outcome outcome = Import(data.path(), {"--year", "2024", "--bike", "Gravel", "--start", "Home",
                                         "--route", "Lakeside", File("one_session.fit").string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const RideRecord ride = Rides(data.path()).Slot(1);
  // Numbers are places in the name lists counted from 1. Gravel is the second bike on file, while
  // Home and Lakeside become the first entries of their lists.
  EXPECT_EQ(ride.bike, 2);
  EXPECT_EQ(ride.start, 1);
  // No destination was given, so the ride has 0 and the file of destinations is not created.
  EXPECT_EQ(ride.destination, 0);
  EXPECT_EQ(ride.route, 1);
  EXPECT_EQ(Slurp(data.path() / "sp_start.sp"), "Home\r\n");
  EXPECT_FALSE(fs::exists(data.path() / "sp_dest.sp"));

  Outcome other = Import(data.path(), {"--year", "2023", File("one_session.fit").string()});
  // The activity is counted as left out and the ride from the first import stays.
  EXPECT_EQ(other.err, "1 activity of other years than 2023 left out\n0 rides imported\n");
  EXPECT_EQ(Rides(data.path()).rideCount(), 1);
}

TEST_F(FitFiles, TheSameFilesTwiceAddNothing) {
  const std::vector<std::string> files = {File("one_session.fit").string(),
                                          File("several_sessions.fit")};
  ASSERT_EQ(Import(data.path(), files).err, "3 rides imported\n");
  const std::string before = Slurp(data.path() / "RIDEDATA.SP");
  // Rides already in the diary are recognised and skipped, and the file must stay the same to the
  // byte.
  EXPECT_EQ(Import(data.path(), files).err, "0 rides imported, 3 already in the diary\n");
  EXPECT_EQ(Slurp(data.path() / "RIDEDATA.SP"), before);
  std::vector<std::string> again = files;
  again.push_back("--allow-doubles");
  // The option turns that check off: the same three rides are added again, making 3 + 3 = 6.
  EXPECT_EQ(Import(data.path(), again).err, "3 rides imported\n");
  EXPECT_EQ(Rides(data.path()).rideCount(), 6);
}

}  // namespace
}  // namespace spokepad
