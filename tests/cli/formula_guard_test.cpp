// Names that a spreadsheet would take as formulas leave the export guarded
// and come back through import exactly as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/import_helpers.h"
#include "rides/csv.h"
#include "rides/ride_file.h"
#include "support/ride_maker.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::Slurp;
using test::Write;

struct GuardCase {
  std::string name;
  std::string exported;  // the field before CSV quoting
};

// Every character that starts a formula, the apostrophes before them that a
// name may really begin with, and names the guard must leave alone.
const std::vector<GuardCase> kGuardCases = {
    {"=1+2", "'=1+2"},    {"+44 road", "'+44 road"},
    {"-x", "'-x"},        {"@home", "'@home"},
    {"\tx", "'\tx"},      {"\rx", "'\rx"},
    {"'=x", "''=x"},      {"''-x", "'''-x"},
    {"'plain", "'plain"}, {"'", "'"},
    {"''", "''"},         {"a=b", "a=b"},
    {" =x", " =x"},       {"", ""},
};

TEST(FormulaGuard, AddsOneApostropheWhereASpreadsheetWouldSeeAFormula) {
  for (const GuardCase& c : kGuardCases) {
    EXPECT_EQ(FormulaGuarded(c.name), c.exported) << c.name;
    EXPECT_EQ(WithoutFormulaGuard(c.exported), c.name) << c.exported;
  }
  // A field written by hand with the spreadsheet's own guard loses it; an
  // apostrophe before anything else stays.
  EXPECT_EQ(WithoutFormulaGuard("'@x"), "@x");
  EXPECT_EQ(WithoutFormulaGuard("'x"), "'x");
}

// The names go into each of the four lists; export writes them guarded (and
// quoted where a comma or quote asks for it) and import --replace into an
// empty diary gives back the same lists and the same export.
TEST(FormulaGuard, ExportThenImportGivesBackEveryNameExactly) {
  const std::vector<std::string> names = {"=1+2", "+44 road", "-x",          "@home",
                                          "'=x",  "''-x",     "'plain",      "'",
                                          "a=b",  " =x",      "=SUM(A1,A2)", "=\"q\""};
  test::TempDir from, to, files;
  std::string list;
  for (const std::string& name : names) list += name + "\r\n";
  for (const char* file : {"BICYCLES.SP", "sp_start.sp", "sp_dest.sp", "sp_via.sp"})
    Write(from.path() / file, list);
  RideTable rides;
  for (size_t i = 0; i < names.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    const int other = static_cast<int>(names.size() - i);
    rides.slots.push_back(
        test::MakeRide(1, position, 10.5L, 1, 0, position, other, position, other));
  }
  Write(from.path() / "RIDEDATA.SP", EncodeRideFile(rides));

  const test::ImportOutcome exported = test::RunCommandIn(from.path(), "export", {});
  ASSERT_EQ(exported.code, 0) << exported.err;
  for (const char* line :
       {"\r\n1,1,'=1+2,10.5,1,0,\"'=\"\"q\"\"\",'=1+2,\"'=\"\"q\"\"\"\r\n",
        "\r\n1,2,'+44 road,10.5,1,0,\"'=SUM(A1,A2)\",'+44 road,\"'=SUM(A1,A2)\"\r\n",
        "\r\n1,5,''=x,10.5,1,0,',''=x,'\r\n"}) {
    EXPECT_NE(exported.out.find(line), std::string::npos) << line << " in\n" << exported.out;
  }

  // The diary it goes into already holds the names: one read back wrong
  // would be added to its list as a new name.
  for (const char* file : {"BICYCLES.SP", "sp_start.sp", "sp_dest.sp", "sp_via.sp"})
    Write(to.path() / file, list);
  const fs::path csv = files.path() / "rides.csv";
  Write(csv, exported.out);
  const test::ImportOutcome imported = test::Import(to.path(), {"--replace", csv.string()});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(test::Rides(to.path()).slots.size(), names.size());
  for (const char* file : {"BICYCLES.SP", "sp_start.sp", "sp_dest.sp", "sp_via.sp"})
    EXPECT_EQ(Slurp(to.path() / file), list) << file;
  EXPECT_EQ(test::RunCommandIn(to.path(), "export", {}).out, exported.out);
}

}  // namespace
}  // namespace spokepad
