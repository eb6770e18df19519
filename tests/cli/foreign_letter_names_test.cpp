// Names with letters the PC character set lacks, from the options and from
// a CSV file: kept in their closest PC form with one note for each name.
#include <gtest/gtest.h>

#include <string>

#include "cli/import_helpers.h"
#include "lists/name_list.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::Import;
using test::Rides;
using test::Slurp;
using test::Write;

constexpr const char* kHeader = "month,day,bike,miles,hours,minutes,start,destination,route\n";

// Five minutes at about 3.7 m/s.
std::string OneTrackGpx() {
  std::string points;
  for (int minute = 0; minute <= 5; ++minute) {
    points += "<trkpt lat=\"1.00" + std::to_string(2 * minute) +
              "\" lon=\"1\"><time>2024-05-01T10:0" + std::to_string(minute) + ":00Z</time></trkpt>";
  }
  return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n<trk><trkseg>" + points +
         "</trkseg></trk>\n</gpx>\n";
}

TEST(ForeignLetterNames, AreKeptInTheirClosestPcFormWithOneNoteEach) {
  test::TempDir files, data;
  test::TimeZone zone("UTC");
  const fs::path gpx = files.path() / "ride.gpx";
  Write(gpx, OneTrackGpx());
  const fs::path csv = files.path() / "rides.csv";
  // Three rows on one bike the PC set cannot spell as written, one note.
  Write(csv, std::string(kHeader) +
                 "6,1,K\xC3\xB8ge,10,1,0,,,Krak\xC3\xB3w\n"
                 "6,2,K\xC3\xB8ge,11,1,0,,,\n"
                 "6,3,K\xC3\xB8ge,12,1,0,Gy\xC5\x91r,,\n");
  test::ImportOutcome outcome =
      Import(data.path(), {"--route",
                           "\xC5\x81\xC3\xB3"
                           "d\xC5\xBA loop",
                           "--bike", "\xC3\x85rhus", gpx.string(), csv.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err,
            "route '\xC5\x81\xC3\xB3"
            "d\xC5\xBA loop' kept as 'L\xC3\xB3"
            "dz loop': the PC "
            "character set lacks \xC5\x81, \xC5\xBA\n"
            "bike 'K\xC3\xB8ge' kept as 'Koge': the PC character set lacks \xC3\xB8\n"
            "start 'Gy\xC5\x91r' kept as 'Gy\xC3\xB6r': the PC character set lacks \xC5\x91\n"
            "4 rides imported\n");
  // Å, ó and ö are the PC's own letters (codes 143, 162, 148).
  EXPECT_EQ(Slurp(data.path() / "BICYCLES.SP"), "\x8Frhus\r\nKoge\r\n");
  EXPECT_EQ(Slurp(data.path() / "sp_via.sp"),
            "L\xA2"
            "dz loop\r\nKrak\xA2w\r\n");
  EXPECT_EQ(Slurp(data.path() / "sp_start.sp"), "Gy\x94r\r\n");
  EXPECT_EQ(Rides(data.path()).rideCount(), 4);
}

TEST(ForeignLetterNames, ANameWithNothingToKeepIsAProblemOfItsRow) {
  test::TempDir files, data;
  const fs::path csv = files.path() / "rides.csv";
  Write(csv, std::string(kHeader) + "6,1,Trek,10,1,0,,,\n6,2,\xE6\x97\xA5\xE6\x9C\xAC,11,1,0,,,\n");
  test::ImportOutcome outcome = Import(data.path(), {csv.string()});
  EXPECT_EQ(outcome.code, 65);
  EXPECT_EQ(outcome.err, csv.string() +
                             ":3: bike name '\xE6\x97\xA5\xE6\x9C\xAC' has nothing the PC "
                             "character set can keep: it lacks \xE6\x97\xA5, \xE6\x9C\xAC\n");
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));
}

// A town typed in a name field and the same town imported land on one name
// of the list: the field and the import keep a letter the PC set lacks in
// the same form.
TEST(ForeignLetterNames, ATypedNameAndTheSameNameImportedAreOneName) {
  test::TestRig rig;
  NameList routes = LoadNameList(rig.ctx, ListKind::Route, NewEntryText(ListKind::Route), true);
  rig.console.TypeFromTerminal("\u0141\u00F3d\u017A loop").Key(keys::kEnter);
  EXPECT_EQ(AddNameToList(rig.ctx, ListKind::Route, routes), 1);
  ASSERT_EQ(rig.ReadFile("sp_via.sp"), "L\242dz loop\r\n");

  test::TempDir files;
  const fs::path csv = files.path() / "rides.csv";
  Write(csv, std::string(kHeader) + "6,1,,10,1,0,,,\u0141\u00F3d\u017A loop\n");
  test::ImportOutcome outcome = Import(rig.dir.path(), {csv.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err,
            "route '\u0141\u00F3d\u017A loop' kept as 'L\u00F3dz loop': the PC character set "
            "lacks \u0141, \u017A\n1 ride imported\n");
  EXPECT_EQ(rig.ReadFile("sp_via.sp"), "L\242dz loop\r\n");
  const RideTable rides = Rides(rig.dir.path());
  ASSERT_EQ(rides.rideCount(), 1);
  EXPECT_EQ(rides.Slot(1).route, 1);
}

}  // namespace
}  // namespace spokepad
