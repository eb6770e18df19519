/*
 * Checks the editor of the name lists: one name may be retyped, then one is moved to the top, and
 * the list file and the ride file are saved together with the rides renumbered. A test puts files
 * into a temporary folder, queues the keys, and then calls EditNameList, which works through them;
 * afterwards it compares the files and the screens kept at the key presses. The last part makes
 * save steps fail, or kills a child process before them, and expects both files old or both new.
 */
#include "list_editor/list_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/data_folder_startup.h"
#include "app/menu_dispatch.h"
#include "platform/runtime_error.h"
#include "rides/ride_file.h"
#include "support/ride_maker.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;
namespace fs = std::filesystem;

RideRecord Ride(int month, int day, int bike, int start, int destination, int route, double miles) {
  return test::MakeRide({.month = month,
                         .day = day,
                         .bike = bike,
                         .hours = 1,
                         .minutes = 25,
                         .miles = miles,
                         .start = start,
                         .destination = destination,
                         .route = route});
}

std::string FileOf(const std::vector<RideRecord>& rides) {
  RideTable table;
  table.slots = rides;
  return EncodeRideFile(table);
}

constexpr const char* kFiveNames = "A\r\nB\r\nC\r\nD\r\nE\r\n";

// Rides whose bike is each position 1 to 5, one at the trailing NEW entry (6)
// and one in a foreign file's 0; the other fields differ from the bike.
std::vector<RideRecord> BikeRides() {
  return {Ride(1, 2, 1, 4, 5, 2, 10.5), Ride(1, 3, 2, 4, 5, 2, 11.0), Ride(2, 7, 3, 4, 5, 2, 12.5),
          Ride(3, 9, 4, 4, 5, 2, 13.0), Ride(4, 1, 5, 4, 5, 2, 14.5), Ride(5, 5, 6, 4, 5, 2, 15.0),
          Ride(6, 6, 0, 4, 5, 2, 16.5)};
}

// Temporaries of a save are recognised by the leading dot of their names.
std::vector<std::string> TempFilesIn(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (!name.empty() && name[0] == '.') found.push_back(name);
  }
  return found;
}

// Positions 1 and 2 move down to 2 and 3, position 3 becomes 1, and 4 and 5 keep theirs. Position
// 6 lies past the five names and 0 before them, so both stay.
TEST(ListEditorTest, MovingNameThreeOfFiveRenumbersTheBikes) {
  TestRig rig;
  rig.WriteFile("bicycles.sp", kFiveNames);
  rig.WriteFile("RIDEDATA.SP", FileOf(BikeRides()));
  rig.console.Key(keys::kEnter);                               // edit name 1
  rig.console.Key(keys::kEscape);                              // keep it as it is
  rig.console.Keys({keys::kDown, keys::kDown, keys::kEnter});  // move name 3

  EditNameList(rig.ctx, ListKind::Bike);

  EXPECT_EQ(rig.ReadFile("bicycles.sp"), "C\r\nA\r\nB\r\nD\r\nE\r\n");
  std::vector<RideRecord> expected = {Ride(1, 2, 2, 4, 5, 2, 10.5), Ride(1, 3, 3, 4, 5, 2, 11.0),
                                      Ride(2, 7, 1, 4, 5, 2, 12.5), Ride(3, 9, 4, 4, 5, 2, 13.0),
                                      Ride(4, 1, 5, 4, 5, 2, 14.5), Ride(5, 5, 6, 4, 5, 2, 15.0),
                                      Ride(6, 6, 0, 4, 5, 2, 16.5)};  // 0 names no bike
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), FileOf(expected));
  EXPECT_EQ(rig.ctx.rides.slots, expected);  // the table is left renumbered
  EXPECT_TRUE(TempFilesIn(rig.dir.path()).empty());
}

TEST(ListEditorTest, MovingTheFirstNameRewritesBothFilesUnchangedButTheRetypedName) {
  TestRig rig;
  rig.WriteFile("bicycles.sp", kFiveNames);
  rig.WriteFile("RIDEDATA.SP", FileOf(BikeRides()));
  rig.console.Keys({keys::kEnd, keys::kUp, keys::kEnter});  // edit name 4
  rig.console.Type("Zed").Key(keys::kEnter);
  rig.console.Key(keys::kEnter);  // move name 1

  EditNameList(rig.ctx, ListKind::Bike);

  EXPECT_EQ(rig.ReadFile("bicycles.sp"), "A\r\nB\r\nC\r\nZed\r\nE\r\n");
  // Nothing moved: every ride keeps its number, the one that names no bike
  // (the foreign file's 0) too.
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), FileOf(BikeRides()));
}

// Retyping a name takes letters the PC set lacks in their PC form, as the
// other name fields do.
TEST(ListEditorTest, ARetypedNameKeepsLettersThePcSetLacksInTheirPcForm) {
  TestRig rig;
  rig.WriteFile("bicycles.sp", kFiveNames);
  rig.WriteFile("RIDEDATA.SP", FileOf(BikeRides()));
  rig.console.Keys({keys::kDown, keys::kEnter});  // edit name 2
  // Three of the letters lose their mark because the PC set has no such letter, while o with acute
  // is in the set and is kept as byte 0xA2, written \242 in the expected text. No beep means that
  // no letter was refused.
  rig.console.TypeFromTerminal("K\u00F8ge \u0141\u00F3d\u017A").Key(keys::kEnter);
  rig.console.Key(keys::kEnter);  // move name 1

  EditNameList(rig.ctx, ListKind::Bike);

  EXPECT_EQ(rig.ReadFile("bicycles.sp"), "A\r\nKoge L\242dz\r\nC\r\nD\r\nE\r\n");
  EXPECT_EQ(rig.speaker.beeps, 0);
}

TEST(ListEditorTest, RetypedNameTwoMovedToTheTop) {
  TestRig rig;
  rig.WriteFile("sp_dest.sp", kFiveNames);
  rig.WriteFile("RIDEDATA.SP", FileOf({Ride(1, 1, 1, 1, 2, 1, 3.0), Ride(1, 2, 1, 1, 1, 1, 4.0)}));
  rig.console.Keys({keys::kDown, keys::kEnter});
  rig.console.Type("Lighthouse Point").Key(keys::kEnter);
  rig.console.Keys({keys::kDown, keys::kEnter});

  EditNameList(rig.ctx, ListKind::Destination);

  EXPECT_EQ(rig.ReadFile("sp_dest.sp"), "Lighthouse Point\r\nA\r\nC\r\nD\r\nE\r\n");
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"),
            FileOf({Ride(1, 1, 1, 1, 1, 1, 3.0), Ride(1, 2, 1, 1, 2, 1, 4.0)}));
}

TEST(ListEditorTest, StartListRenumbersOnlyTheStartField) {
  TestRig rig;
  rig.WriteFile("sp_start.sp", kFiveNames);
  // Every list field holds the moved position 3, so any field renumbered by
  // mistake would show.
  std::vector<RideRecord> before = {Ride(7, 4, 3, 3, 3, 3, 21.5), Ride(7, 5, 3, 1, 3, 3, 8.0),
                                    Ride(7, 6, 3, 5, 3, 3, 9.25)};
  rig.WriteFile("RIDEDATA.SP", FileOf(before));
  rig.console.Key(keys::kEnter).Key(keys::kEnter);
  rig.console.Keys({keys::kDown, keys::kDown, keys::kEnter});

  EditNameList(rig.ctx, ListKind::Start);

  std::string after = rig.ReadFile("RIDEDATA.SP");
  std::string old = FileOf(before);
  ASSERT_EQ(after.size(), old.size());
  // The start number takes bytes 10 and 11 of a record. Those two are skipped in every record and
  // the remaining bytes must match, which catches a wrongly renumbered bike, destination or route.
  const int startOffset = 10;
  for (size_t i = 0; i < old.size(); ++i) {
    int inRecord = static_cast<int>(i % kRideRecordSize);
    if (inRecord == startOffset || inRecord == startOffset + 1) continue;
    EXPECT_EQ(after[i], old[i]) << "byte " << i;
  }
  std::vector<int> starts;
  for (const RideRecord& r : DecodeRideFile(after).slots) starts.push_back(r.start);
  EXPECT_EQ(starts, (std::vector<int>{1, 2, 5}));
}

struct MoveCase {
  int position;
  int moved;
  int after;
};

// Moving a name keeps every ride on the name it had: the moved one is 1, the
// names before it one further down, those after it in place, and a ride that
// names nothing (0 from an import's empty field, or a negative number from a
// file written elsewhere) still names nothing.
TEST(ListEditorTest, PositionsFollowTheirNamesAndNoNameStaysNoName) {
  // The zero and negative cases guard the lower bound: adding one to whatever lies before the
  // moved name would turn 0 into 1, the name at the top, and -1 into 0. The ends of the 16-bit
  // range must come through without wrapping.
  const MoveCase cases[] = {{3, 3, 1},   {1, 3, 2},           {2, 3, 3},        {4, 3, 4},
                            {6, 3, 6},   {1, 1, 1},           {0, 3, 0},        {0, 1, 0},
                            {-1, 3, -1}, {-32768, 2, -32768}, {32767, 3, 32767}};
  for (const MoveCase& c : cases) {
    EXPECT_EQ(PositionAfterMove(c.position, c.moved), c.after)
        << "position " << c.position << ", name " << c.moved << " moved";
  }
}

struct TopRowCase {
  int names;
  int topRow;
};

class ListEditorTopRowTest : public ::testing::TestWithParam<TopRowCase> {};

// The frame's top row depends on the number of names, and both lists must use the same row:
// heading one row above it, first name one row below.
TEST_P(ListEditorTopRowTest, BothPickListsStandUnderTheirHeadings) {
  const TopRowCase& c = GetParam();
  TestRig rig;
  std::string file;
  for (int i = 1; i <= c.names; ++i) file += "Name " + std::to_string(i) + "\r\n";
  rig.WriteFile("sp_via.sp", file);
  // The three keys pick name 1, accept it unchanged in the field, and pick name 1 to move. A
  // screen is kept at each key, so index 0 is the first list, 1 the field and 2 the second list.
  rig.console.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);

  EditNameList(rig.ctx, ListKind::Route);

  ASSERT_EQ(rig.console.screensAtEvents.size(), 3u);
  const CellScreen& first = rig.console.screensAtEvents[0];
  const CellScreen& second = rig.console.screensAtEvents[2];
  EXPECT_TRUE(CellsAre(first, 34, c.topRow - 1, "Choose Item to Edit"));
  EXPECT_TRUE(CellsAre(second, 29, c.topRow - 1, "Move which one to top of list?"));
  for (const CellScreen* s : {&first, &second}) {
    EXPECT_EQ(s->At(30, c.topRow).ch, 218) << test::ScreenDump(*s);  // frame corner
    EXPECT_TRUE(CellsAre(*s, 31, c.topRow + 1, "Name 1"));
  }
  EXPECT_EQ(ListEditorTopRow(c.names), c.topRow);
}

// 21 and 22 names stand on either side of a jump, where the top row goes from 2 to 4.
INSTANTIATE_TEST_SUITE_P(Sizes, ListEditorTopRowTest,
                         ::testing::Values(TopRowCase{1, 12}, TopRowCase{21, 2}, TopRowCase{22, 4},
                                           TopRowCase{60, 4}),
                         [](const auto& info) { return std::to_string(info.param.names); });

TEST(ListEditorTest, RetypingHappensInAFieldOnTheGreenScreen) {
  TestRig rig;
  rig.WriteFile("bicycles.sp", kFiveNames);
  rig.console.Keys({keys::kDown, keys::kEnter, keys::kEscape, keys::kEscape});
  EditNameList(rig.ctx, ListKind::Bike);
  // The screens before Down and before Enter come first, so the third one, at index 2, shows the
  // field.
  const CellScreen& field = rig.console.screensAtEvents.at(2);
  // Character 178 is the dark shade of the PC set, here white on green; finding it in two opposite
  // corners shows that the field stands on a filled screen.
  EXPECT_EQ(field.At(1, 1).ch, 178);
  EXPECT_EQ(field.At(1, 1).fg, 15);
  EXPECT_EQ(field.At(1, 1).bg, 2);
  EXPECT_EQ(field.At(80, 25).ch, 178);
  EXPECT_NE(test::TrimmedRow(field, 13).find('B'), std::string::npos) << test::ScreenDump(field);
}

TEST(ListEditorTest, EscapeAtEitherPickListWritesNothing) {
  for (int escapeAt : {1, 2}) {
    TestRig rig;
    rig.WriteFile("bicycles.sp", kFiveNames);
    if (escapeAt == 1) {
      rig.console.Key(keys::kEscape);
    } else {
      // A name retyped before the second list is left must be dropped too, so the list file may
      // not be written before the move is chosen.
      rig.console.Key(keys::kEnter).Type("Changed").Key(keys::kEnter);
      rig.console.Keys({keys::kDown, keys::kEscape});
    }
    EditNameList(rig.ctx, ListKind::Bike);
    EXPECT_EQ(rig.ReadFile("bicycles.sp"), kFiveNames) << escapeAt;
    EXPECT_FALSE(rig.HasFile("RIDEDATA.SP")) << escapeAt;  // not even created
    EXPECT_TRUE(rig.console.ScriptDone());
  }
}

// With no names there is nothing to pick, yet the ride file still goes through a save and must
// come out with the same bytes. A missing list file must not be created on the way.
TEST(ListEditorTest, MissingOrEmptyListShowsNothingAndWritesTheRideFileBack) {
  for (bool emptyFile : {false, true}) {
    TestRig rig;
    if (emptyFile) rig.WriteFile("sp_start.sp", "");
    std::string rides = FileOf(BikeRides());
    rig.WriteFile("RIDEDATA.SP", rides);
    ::chmod(rig.PathOf("RIDEDATA.SP").c_str(), 0600);
    EditNameList(rig.ctx, ListKind::Start);
    EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rides);
    EXPECT_EQ(rig.console.presentCount, 0);
    EXPECT_EQ(rig.HasFile("sp_start.sp"), emptyFile);
  }
  TestRig noRides;
  EditNameList(noRides.ctx, ListKind::Route);
  EXPECT_EQ(noRides.ReadFile("RIDEDATA.SP"), "");  // the first save creates the file
}

TEST(ListEditorTest, ListFileOfAnySpellingIsReadAndRewrittenInPlace) {
  TestRig rig;
  rig.WriteFile("SP_VIA.SP", "Coast\r\nHills\r\n");
  rig.console.Key(keys::kEnter).Key(keys::kEnter).Keys({keys::kDown, keys::kEnter});
  EditNameList(rig.ctx, ListKind::Route);
  EXPECT_EQ(rig.ReadFile("SP_VIA.SP"), "Hills\r\nCoast\r\n");
  EXPECT_FALSE(rig.HasFile("sp_via.sp"));
}

// 65 names are more than the screen's 25 rows can show, so the End key must reach names out of
// sight. Moving the last one turns destination 65 into 1 and 61 into 62.
TEST(ListEditorTest, LongListLosesNoName) {
  TestRig rig;
  std::string file;
  for (int i = 1; i <= 65; ++i) file += "Place " + std::to_string(i) + "\r\n";
  rig.WriteFile("sp_dest.sp", file);
  rig.WriteFile("RIDEDATA.SP",
                FileOf({Ride(1, 1, 1, 1, 65, 1, 2.0), Ride(1, 1, 1, 1, 61, 1, 2.0)}));
  rig.console.Key(keys::kEnter).Key(keys::kEnter).Keys({keys::kEnd, keys::kEnter});

  EditNameList(rig.ctx, ListKind::Destination);

  std::string expected = "Place 65\r\n";
  for (int i = 1; i <= 64; ++i) expected += "Place " + std::to_string(i) + "\r\n";
  EXPECT_EQ(rig.ReadFile("sp_dest.sp"), expected);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"),
            FileOf({Ride(1, 1, 1, 1, 1, 1, 2.0), Ride(1, 1, 1, 1, 62, 1, 2.0)}));
}

TEST(ListEditorTest, ItsProblemBoxNamesTheListFileInLowerCaseAndTheFileKeepsItsSpelling) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", kFiveNames);
  rig.WriteFile("RIDEDATA.SP", FileOf(BikeRides()));
  rig.console.Key(keys::kEnter).Key(keys::kEnter).Keys({keys::kDown, keys::kDown});
  // The step given to Then runs before the key that follows it, so the list is loaded while
  // writable and is read-only by the time Enter starts the save. The next step makes it writable
  // again while the box waits, and x has the save tried once more.
  rig.console.Then([&] { ::chmod(rig.PathOf("BICYCLES.SP").c_str(), 0444); }).Key(keys::kEnter);
  rig.console.Then([&] { ::chmod(rig.PathOf("BICYCLES.SP").c_str(), 0644); }).Key('x');

  EditNameList(rig.ctx, ListKind::Bike);

  const CellScreen& box = rig.console.screensAtEvents.back();
  EXPECT_NE(box.RowText(11).find("can't open file bicycles.sp for output - disk write protected"),
            std::string::npos)
      << test::ScreenDump(box);
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "C\r\nA\r\nB\r\nD\r\nE\r\n");
  EXPECT_FALSE(rig.HasFile("bicycles.sp"));
}

TEST(ListEditorTest, ReadOnlyRideFileKeepsBothOldFilesUntilItCanBeWritten) {
  TestRig rig;
  rig.WriteFile("bicycles.sp", kFiveNames);
  std::string rides = FileOf(BikeRides());
  rig.WriteFile("RIDEDATA.SP", rides);
  rig.console.Key(keys::kEnter).Key(keys::kEnter).Keys({keys::kDown, keys::kDown});
  // Made read-only after the load, as a disk write-protected meanwhile would be.
  rig.console.Then([&] { ::chmod(rig.PathOf("RIDEDATA.SP").c_str(), 0444); }).Key(keys::kEnter);
  std::string listDuringBox, ridesDuringBox;
  // Runs while the problem box is up. Both files must still hold their old contents at that
  // moment, so the list may not be replaced before the ride file is known to be writable.
  rig.console.Then([&] {
    listDuringBox = rig.ReadFile("bicycles.sp");
    ridesDuringBox = rig.ReadFile("RIDEDATA.SP");
    ::chmod(rig.PathOf("RIDEDATA.SP").c_str(), 0644);
  });
  rig.console.Key('x');

  EditNameList(rig.ctx, ListKind::Bike);

  const CellScreen& box = rig.console.screensAtEvents.back();
  EXPECT_NE(box.RowText(11).find("can't open ridedata.sp for output - disk write protected"),
            std::string::npos);
  EXPECT_EQ(listDuringBox, kFiveNames);
  EXPECT_EQ(ridesDuringBox, rides);
  EXPECT_EQ(rig.ReadFile("bicycles.sp"), "C\r\nA\r\nB\r\nD\r\nE\r\n");
  // Slots count from 1: the third ride had bike 3, the name moved, and has 1 now.
  EXPECT_EQ(DecodeRideFile(rig.ReadFile("RIDEDATA.SP")).Slot(3).bike, 1);
  EXPECT_FALSE(rig.HasFile("ridedata.sp"));  // the existing spelling is kept
}

TEST(ListEditorTest, MenuEntriesSixToNineEditTheirOwnLists) {
  // All four lists get the same two names, so an entry that edits the wrong list, or more than
  // one, shows in the comparison below.
  const std::vector<std::pair<int, const char*>> entries = {
      {6, "BICYCLES.SP"}, {7, "sp_start.sp"}, {8, "sp_dest.sp"}, {9, "sp_via.sp"}};
  for (auto [entry, file] : entries) {
    TestRig rig;
    for (auto [other, otherFile] : entries) rig.WriteFile(otherFile, "One\r\nTwo\r\n");
    rig.console.Key(keys::kEnter).Key(keys::kEnter).Keys({keys::kDown, keys::kEnter});
    CarryOutMenuEntry(rig.ctx, entry);
    for (auto [other, otherFile] : entries) {
      EXPECT_EQ(rig.ReadFile(otherFile), other == entry ? "Two\r\nOne\r\n" : "One\r\nTwo\r\n")
          << "entry " << entry << ", " << otherFile;
    }
  }
}

class ListEditorWriteFailureTest : public ::testing::TestWithParam<int> {};

// The parameter says which write call fails, as on a full disk. Since the ride file's write comes
// second, its failure must still leave the list file as it was, so no data file may be replaced
// before both new ones are written.
TEST_P(ListEditorWriteFailureTest, LeavesBothOldFilesUntouched) {
  TestRig rig;
  rig.WriteFile("bicycles.sp", kFiveNames);
  std::string rides = FileOf(BikeRides());
  rig.WriteFile("RIDEDATA.SP", rides);
  rig.folder.FailCall(test::FolderCall::Write, GetParam(), ENOSPC);
  rig.console.Key(keys::kEnter).Key(keys::kEnter).Keys({keys::kDown, keys::kDown, keys::kEnter});

  try {
    EditNameList(rig.ctx, ListKind::Bike);
    FAIL() << "the failed write went unreported";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 101);
  }
  EXPECT_EQ(rig.ReadFile("bicycles.sp"), kFiveNames);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rides);
  EXPECT_TRUE(TempFilesIn(rig.dir.path()).empty());
}

// The first write is the list file's, the second the ride file's.
INSTANTIATE_TEST_SUITE_P(Where, ListEditorWriteFailureTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Write" + std::to_string(info.param); });

}  // namespace
}  // namespace spokepad

namespace spokepad {
namespace {

// A move of name 3 of five, whose two files are replaced as one.
struct ListMove {
  const std::string oldRides = FileOf(BikeRides());
  const std::string newList = "C\r\nA\r\nB\r\nD\r\nE\r\n";
  std::string newRides;

  // newRides is made with RenumberRides itself, so the tests below show that the two files agree;
  // the renumbering is checked against literal numbers in the tests above.
  ListMove() {
    RideTable table;
    table.slots = BikeRides();
    RenumberRides(table, ListKind::Bike, 3);
    newRides = EncodeRideFile(table);
  }
  void Prepare(TestRig& rig) const {
    rig.WriteFile("bicycles.sp", kFiveNames);
    rig.WriteFile("RIDEDATA.SP", oldRides);
  }
  static void ScriptKeys(TestRig& rig) {
    rig.console.Key(keys::kEnter).Key(keys::kEnter).Keys({keys::kDown, keys::kDown, keys::kEnter});
  }
  static void Run(TestRig& rig) {
    ScriptKeys(rig);
    EditNameList(rig.ctx, ListKind::Bike);
  }
  // "old" or "new" when the files agree, else what they hold.
  std::string StateOf(const TestRig& rig) const {
    std::string list = rig.ReadFile("bicycles.sp");
    std::string rides = rig.ReadFile("RIDEDATA.SP");
    if (list == kFiveNames && rides == oldRides) return "old";
    if (list == newList && rides == newRides) return "new";
    return "mixed: list " + list;
  }
  const std::vector<std::string> files = {"RIDEDATA.SP", "bicycles.sp"};
};

struct SaveStep {
  test::RecordedCall call;
  int occurrence;  // the how-many-th call of its kind
};

// Runs one move without faults and lists the calls whose failure is worth testing. A repeat of the
// move with the same files and keys makes the same calls, so a call's kind and number are enough
// to hit it again.
std::vector<SaveStep> SaveStepsOfAMove() {
  ListMove move;
  TestRig rig;
  move.Prepare(rig);
  ListMove::Run(rig);
  std::vector<SaveStep> steps;
  std::map<test::FolderCall, int> seen;
  for (const test::RecordedCall& call : rig.folder.calls) {
    // Counted before the filter below, so that skipped calls keep their numbers: if the first
    // close is of a file read and the second of a temporary, the second is stored as 2.
    int occurrence = ++seen[call.call];
    // Closing a file that was only read loses nothing, whatever close says.
    bool closesARead =
        call.call == test::FolderCall::Close && call.path.filename().string().rfind('.', 0) != 0;
    if (test::IsSaveStep(call.call) && !closesARead) steps.push_back({call, occurrence});
  }
  return steps;
}

TEST(ListEditorTogetherTest, RideFileRenameRefusedLeavesBothOldFiles) {
  ListMove move;
  TestRig rig;
  move.Prepare(rig);
  // The journal's rename, the list file's, then the ride file's, refused as
  // for an immutable file.
  rig.folder.FailCall(test::FolderCall::Rename, 3, EPERM);
  try {
    ListMove::Run(rig);
    FAIL() << "the refused rename went unreported";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), rte::kAccessDenied);
  }
  // The list file had already been replaced when the third rename was refused, so it must have
  // been put back.
  EXPECT_EQ(move.StateOf(rig), "old");
  EXPECT_EQ(rig.FileNames(), move.files);
}

// Every save step of the move fails in turn: a data file that cannot be
// created brings up its problem box and is tried again; any other failure is
// the run-time error of its errno; the files agree afterwards and after a
// restart, which leaves nothing else in the folder.
TEST(ListEditorTogetherTest, EachSaveStepFailingLeavesBothOldOrBothNew) {
  ListMove move;
  const std::vector<SaveStep> steps = SaveStepsOfAMove();
  // The last rename over a data file is the point of no return.
  size_t lastRename = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Renames to dot names and to the journal's name touch no data file and do not count; a later
    // match overwrites an earlier one, so the loop ends with the last.
    if (steps[i].call.call == test::FolderCall::Rename &&
        steps[i].call.path.filename().string()[0] != '.' &&
        steps[i].call.path.filename().string() != "SPOKEPAD.JNL")
      lastRename = i;
  }
  for (size_t index = 0; index < steps.size(); ++index) {
    const SaveStep& planned = steps[index];
    const test::RecordedCall& step = planned.call;
    SCOPED_TRACE(std::string(test::NameOf(step.call)) + " " + step.path.filename().string());
    TestRig rig;
    move.Prepare(rig);
    rig.folder.FailCall(step.call, planned.occurrence, EIO);
    // Creating the temporary for the list or the ride file brings up the problem box, while the
    // journal's temporary does not, hence the test of the name.
    bool dataFileCreate = step.call == test::FolderCall::CreateUnique &&
                          step.path.filename().string().rfind(".SPOKEPAD.JNL", 0) != 0;
    ListMove::ScriptKeys(rig);
    if (dataFileCreate) rig.console.Key(' ');  // for the problem box
    bool failed = false;
    try {
      EditNameList(rig.ctx, ListKind::Bike);
    } catch (const RuntimeError& e) {
      failed = true;
      EXPECT_EQ(e.code(), rte::kDiskWrite);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    const bool afterTheRenames = index > lastRename;
    // The move still completes in three cases: the creation is tried again after the box, a failed
    // link is got over, and after the last rename both new files are in place already.
    bool mayGoOn = dataFileCreate || step.call == test::FolderCall::Link || afterTheRenames;
    EXPECT_EQ(failed, !mayGoOn);
    if (mayGoOn) {
      EXPECT_EQ(move.StateOf(rig), "new");
    }
    // A failure after the last rename can no longer be thrown as an error of the move; it is kept
    // as one late failure instead, and earlier steps leave none.
    EXPECT_EQ(rig.folder.TakeLateFailures().size(), afterTheRenames ? 1u : 0u);
    std::string state = move.StateOf(rig);
    EXPECT_TRUE(state == "old" || state == "new") << state;
    // Does what a restart does. The state reached before it must not change: old stays old and new
    // stays new.
    RecoverDataFolder(rig.ctx.dataFolder);
    EXPECT_EQ(move.StateOf(rig), state);
    EXPECT_EQ(rig.FileNames(), move.files);
  }
}

// The move killed before each of its save steps in a child process; the
// program started again finds both files old or both new, and nothing else.
TEST(ListEditorTogetherTest, KillAtEachStepThenRestartGivesBothOldOrBothNew) {
  ListMove move;
  std::vector<std::string> states;
  bool killed = true;
  // n goes up until the child is no longer killed, which means that the move has fewer than n save
  // steps; the number of steps need not be known here.
  for (int n = 1; killed; ++n) {
    SCOPED_TRACE("killed before save step " + std::to_string(n));
    TestRig rig;
    move.Prepare(rig);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends with _exit, so neither the destructors of the rig, whose folder it shares
    // with the parent, nor the test framework's own ending run in it.
    if (child == 0) {
      rig.folder.KillBeforeSaveStep(n);
      try {
        ListMove::Run(rig);
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!killed) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // The parent's rig still names the folder the child worked in, so recovery starts from what
    // the child left there.
    RecoverDataFolder(rig.ctx.dataFolder);
    states.push_back(move.StateOf(rig));
    EXPECT_TRUE(states.back() == "old" || states.back() == "new") << states.back();
    EXPECT_EQ(rig.FileNames(), move.files);
  }
  // Old until the journal is on disk, new from then on.
  EXPECT_EQ(states.front(), "old");
  EXPECT_EQ(states.back(), "new");
  // The order puts old before new, so old, old, new passes and a new followed by an old fails:
  // once a kill leads to the new state, a later kill must not lead back.
  EXPECT_TRUE(std::is_sorted(states.begin(), states.end(), [](const auto& a, const auto& b) {
    return a == "old" && b == "new";
  }));
}

}  // namespace
}  // namespace spokepad
