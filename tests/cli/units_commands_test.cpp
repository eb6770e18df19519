// The commands in kilometres and with the day first, on a diary written in
// miles: what they show follows the choice, and the diary's files stay as
// they were, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command_line.h"
#include "rides/ride_file.h"
#include "rides/ride_fixtures.h"
#include "support/command_run.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::MakeRide;
using test::TestRig;

using test::CommandResult;
using test::RunSpokepad;

// Sets an environment variable for one test, and puts it back after.
class ScopedVariable {
 public:
  // The old value is copied into a string before setenv runs, because the pointer getenv returns
  // may no longer be valid once the variable changes. The name is kept only as a pointer, so it
  // must outlive this object; the callers here pass string literals.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    // An empty optional means the variable did not exist before, which is different from existing
    // with an empty value. The first is unset again, the second is set back to "".
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, at the end of its own life.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// 10 miles in an hour on 5 January, 5 miles in half an hour on 15 March.
void WriteMilesDiary(const TestRig& rig) {
  rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  rig.WriteFile("sp_start.sp", "Home\r\n");
  rig.WriteFile("sp_dest.sp", "Lake\r\n");
  rig.WriteFile("sp_via.sp", "Main Road\r\n");
  RideTable table;
  table.slots.push_back(MakeRide(1, 5, 10.0L, 1, 0));
  table.slots.push_back(MakeRide(3, 15, 5.0L, 0, 30));
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(table));
}

// getline drops the line feed and gives no extra line after a final one, so a header and five
// rides make six lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // the CSV's line ends
    lines.push_back(line);
  }
  return lines;
}

bool HasLineStartingWith(const std::string& text, const std::string& start) {
  for (const std::string& line : Lines(text)) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The expected texts can therefore stop before the columns a case does not care about.
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

// The figures: 16.09344 km in an hour, then 8.04672 km in half an hour (the
// same 16.09 km/h), 24.14016 km in 1.5 hours.
struct ReportCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  std::vector<std::string> options;
  const char* variable;  // SPOKEPAD_UNITS, or none
  std::vector<std::string> lineStarts;
};

class KilometreReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(KilometreReports, ShowTheMilesDiaryConvertedAndLeaveItAlone) {
  const ReportCase& c = GetParam();
  TestRig rig;
  WriteMilesDiary(rig);
  // Read before the command runs, so that the comparison at the end covers all the command did.
  const std::string rideFile = rig.ReadFile("RIDEDATA.SP");
  // Declared at test level so that a value set here lasts through the run below and is put back
  // when the test ends. Cases without a variable leave it empty and the environment untouched.
  std::optional<ScopedVariable> variable;
  if (c.variable != nullptr) variable.emplace("SPOKEPAD_UNITS", c.variable);
  const CommandResult result = RunSpokepad(rig, c.options);
  ASSERT_EQ(result.code, 0) << result.err;
  for (const std::string& start : c.lineStarts)
    EXPECT_TRUE(HasLineStartingWith(result.out, start)) << start << "\nin:\n" << result.out;
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rideFile);
}

const ReportCase kReports[] = {
    {"TextInKm",
     {"report", "text", "--units", "km"},
     nullptr,
     {" Date   Km  Hr/Mn  Speed   Hours      Km  Average",
      " 1/ 5  16.1  1: 0  16.09    1.00    16.1    16.09",
      " 3/15   8.0  0:30  16.09    1.50    24.1    16.09"}},
    {"TextInKmDayFirst",
     {"report", "text", "--units", "km", "--dates", "dm"},
     nullptr,
     {" 5/ 1  16.1  1: 0  16.09", "15/ 3   8.0  0:30  16.09"}},
    {"TextDayFirstInMiles",
     {"report", "text", "--dates", "dm"},
     nullptr,
     {" Date  Mls  Hr/Mn  Speed   Hours   Miles  Average", " 5/ 1  10.0  1: 0  10.00",
      "15/ 3   5.0  0:30  10.00    1.50    15.0    10.00"}},
    {"TextInKmFromTheEnvironment",
     {"report", "text"},
     "km",
     {" 1/ 5  16.1  1: 0  16.09    1.00    16.1    16.09"}},
    {"TheOptionOverTheEnvironment",
     {"report", "text", "--units", "mi"},
     "km",
     {" 1/ 5  10.0  1: 0  10.00    1.00    10.0    10.00"}},
    {"SummaryInKm",
     {"report", "summary", "--units", "km"},
     nullptr,
     {"Total Average Speed for Year     16.09", "Total Hours Ridden for  Year      1.50",
      "Total Km Ridden for     Year      24.1", "Total Rides Made during Year         2"}},
};

INSTANTIATE_TEST_SUITE_P(Reports, KilometreReports, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitsChoice, AWrongWordIsAUsageErrorNamingTheChoices) {
  TestRig rig;
  WriteMilesDiary(rig);
  // The words are matched exactly: a longer word, capitals and an empty value after the equals
  // sign are all refused, with a command or without one.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"report", "text", "--units", "kilometres"},
        std::vector<std::string>{"--units", "KM"},
        std::vector<std::string>{"export", "--units="}}) {
    const CommandResult result = RunSpokepad(rig, args);
    EXPECT_EQ(result.code, 2) << args[0];
    EXPECT_NE(result.err.find("is not km or mi"), std::string::npos) << result.err;
  }
  const CommandResult dates = RunSpokepad(rig, {"report", "text", "--dates", "ymd"});
  EXPECT_EQ(dates.code, 2);
  EXPECT_NE(dates.err.find("is not md (month/day) or dm (day/month)"), std::string::npos);
  // Set only now, so that the runs above do not see it. The message must then name the variable,
  // as no option was given.
  ScopedVariable wrong("SPOKEPAD_UNITS", "furlongs");
  const CommandResult fromEnvironment = RunSpokepad(rig, {"report", "text"});
  EXPECT_EQ(fromEnvironment.code, 2);
  EXPECT_NE(fromEnvironment.err.find("SPOKEPAD_UNITS 'furlongs' is not km or mi"),
            std::string::npos)
      << fromEnvironment.err;
}

TEST(UnitsChoice, AKilometreExportImportsBackToTheSameRideFile) {
  TestRig miles;
  WriteMilesDiary(miles);
  // Miles of many digits in kilometres, and the form's one-decimal values.
  RideTable table;
  table.slots.push_back(MakeRide(1, 5, 10.0L, 1, 0));
  table.slots.push_back(MakeRide(2, 7, 12.3L, 0, 50));
  // 99999 miles are 160932.790656 km, so the CSV must carry far more digits than a report shows
  // for the way back to be exact.
  table.slots.push_back(MakeRide(3, 15, 99999.0L, 23, 59));
  table.slots.push_back(MakeRide(4, 1, 0.1L, 0, 1));
  // Replaces the two rides WriteMilesDiary wrote and keeps its lists of names.
  miles.WriteFile("RIDEDATA.SP", EncodeRideFile(table));
  const std::string rideFile = miles.ReadFile("RIDEDATA.SP");

  const CommandResult exported = RunSpokepad(miles, {"export", "--units", "km"});
  ASSERT_EQ(exported.code, 0) << exported.err;
  const std::vector<std::string> lines = Lines(exported.out);
  // Stops the test before lines[0] and lines[1] are read from too short an output.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "month,day,bike,km,hours,minutes,start,destination,route");
  EXPECT_EQ(lines[1], "1,5,Trek,16.09344,1,0,Home,Lake,Main Road");

  TestRig kilometres;
  // The raw output goes in, not the result of Lines, so the import meets the line ends just as the
  // export wrote them.
  kilometres.WriteFile("rides.csv", exported.out);
  const CommandResult imported =
      RunSpokepad(kilometres, {"import", "--units", "km", kilometres.PathOf("rides.csv").string()});
  ASSERT_EQ(imported.code, 0) << imported.err;
  // Compared as bytes, so each distance must come back to the very value stored, not merely one
  // that rounds alike.
  EXPECT_EQ(kilometres.ReadFile("RIDEDATA.SP"), rideFile);
  // And in miles again: the same CSV as ever.
  EXPECT_EQ(RunSpokepad(kilometres, {"export"}).out, RunSpokepad(miles, {"export"}).out);
}

TEST(UnitsChoice, AFileWithMilesAndKmIsRefused) {
  TestRig rig;
  WriteMilesDiary(rig);
  const std::string rideFile = rig.ReadFile("RIDEDATA.SP");
  // The two distances agree, as 10 miles are 16.09344 km, or 16.1 to one decimal. The refusal is
  // thus for having both columns, not for a contradiction between them.
  rig.WriteFile("both.csv", "month,day,bike,miles,km,hours,minutes\n6,1,Trek,10,16.1,1,0\n");
  const CommandResult result = RunSpokepad(rig, {"import", rig.PathOf("both.csv").string()});
  EXPECT_NE(result.code, 0);
  EXPECT_NE(result.err.find("columns miles and km both given"), std::string::npos) << result.err;
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rideFile);
}

TEST(UnitsChoice, TypedKilometresImportAsTheyShowBack) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  rig.WriteFile("km.csv",
                "month,day,bike,KM,hours,minutes\n"
                "6,1,Trek,0.1,0,5\n6,2,Trek,1.6,0,5\n6,3,Trek,16.1,1,0\n"
                "6,4,Trek,100.0,4,0\n6,5,Trek,99999.9,23,0\n");
  // No --units here: the column's heading alone gives the unit, and in a heading the capitals KM
  // are accepted, though the option refuses them.
  const CommandResult imported = RunSpokepad(rig, {"import", rig.PathOf("km.csv").string()});
  ASSERT_EQ(imported.code, 0) << imported.err;
  const CommandResult exported = RunSpokepad(rig, {"export", "--units", "km"});
  const std::vector<std::string> lines = Lines(exported.out);
  // The header and five rides; the loop below relies on this count when it reads lines[i + 1].
  ASSERT_EQ(lines.size(), 6u) << exported.out;
  // 100.0 comes back as 100, since the export writes no trailing zero.
  const char* const shown[] = {"0.1", "1.6", "16.1", "100", "99999.9"};
  // The commas on both sides make the whole field match, so 0.1 would not pass for 0.10001.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_NE(lines[i + 1].find(std::string(",Trek,") + shown[i] + ","), std::string::npos)
        << lines[i + 1];
}

// The chart command draws in the unit asked for: the distance chart's title
// and labels change, the hours chart is the same picture.
TEST(UnitsChoice, TheChartCommandDrawsInKilometres) {
  TestRig rig;
  WriteMilesDiary(rig);
  const auto picture = [&](const char* number, const char* units) {
    // Number and unit are both in the name, so no run overwrites another's picture.
    const std::string name = std::string("chart") + number + units + ".png";
    const CommandResult result = RunSpokepad(
        rig, {"chart", number, "--units", units, "--output", rig.PathOf(name).string()});
    // An ASSERT cannot be used here, because it returns without a value and this lambda returns a
    // string.
    EXPECT_EQ(result.code, 0) << result.err;
    return rig.ReadFile(name);
  };
  EXPECT_NE(picture("1", "km"), picture("1", "mi"));
  // This compares whole files, so it also relies on equal drawings giving equal PNG bytes.
  EXPECT_EQ(picture("2", "km"), picture("2", "mi"));
}

}  // namespace
}  // namespace spokepad
