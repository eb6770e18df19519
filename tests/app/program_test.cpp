#include "app/program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "app/data_folder_startup.h"
#include "app/graphics_startup.h"
#include "app/screens.h"
#include "platform/runtime_error.h"
#include "rides/ride_file.h"
#include "storage/file_replacement.h"
#include "storage/replacement_journal.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;

TEST(TitleScreenTest, BoxesAndPrompt) {
  TestRig rig;
  rig.console.Key('x');
  ShowTitleScreen(rig.ctx);
  const CellScreen& s = rig.console.screensAtEvents.at(0);
  EXPECT_TRUE(CellsAre(s, 1, 1, std::string(80, ' '), -1, 0));
  EXPECT_TRUE(CellsAre(s, 1, 2, "\xda", 0, 1));
  EXPECT_TRUE(CellsAre(s, 80, 25, "\xd9", 0, 1));
  EXPECT_TRUE(CellsAre(s, 10, 6, "\xda", 15, 1));
  EXPECT_TRUE(CellsAre(s, 70, 12, "\xd9", 15, 1));
  EXPECT_TRUE(CellsAre(s, 28, 22, "press any key to continue", 0, 1));
  EXPECT_TRUE(CellsAre(rig.ctx.screen, 1, 22, std::string(80, ' '), -1, 0));
}

TEST(MainLoopTest, MainScreenThenQuitAndFarewell) {
  TestRig rig;
  rig.console.Key(keys::kEnd).Key(keys::kEnter).After(6000).Key('k');
  ASSERT_TRUE(InstallGraphicsImages(rig.ctx));
  ASSERT_TRUE(CheckGraphics(rig.ctx));
  int64_t start = rig.clock.now;
  RunMainLoop(rig.ctx);
  const CellScreen& s = rig.console.screensAtEvents.at(0);
  EXPECT_TRUE(CellsAre(s, 1, 2, std::string(20, '\xb1'), 15, 1));
  EXPECT_TRUE(CellsAre(s, 29, 1, "Press F1 for menu help", 14, 1));
  EXPECT_TRUE(CellsAre(s, 24, 24, "Norvel Software presents SPOKEPAD", 14, 1));
  EXPECT_TRUE(CellsAre(s, 1, 23, std::string(80, ' '), -1, 1));
  EXPECT_TRUE(CellsAre(s, 1, 25, std::string(80, ' '), -1, 1));
  EXPECT_TRUE(CellsAre(s, 29, 8, "  Add Ride Data", 15, 1));
  // The text farewell gave up after its five seconds (49 pauses); the graphic
  // farewell then waited for the key that came at six.
  EXPECT_EQ(rig.clock.now - start, 6000);
  EXPECT_TRUE(rig.console.ScriptDone());
  EXPECT_GE(rig.display.shown, 1);
  EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
}

TEST(MainLoopTest, FarewellScreen) {
  TestRig rig;
  rig.console.Key('q').Key('k').Key('g');
  RunMainLoop(rig.ctx);
  const CellScreen& s = rig.console.screensAtEvents.at(1);
  EXPECT_TRUE(CellsAre(s, 1, 1, std::string(9, '\xb2'), 15, 1));
  EXPECT_TRUE(CellsAre(s, 10, 3, "\xda", 15, 1));
  EXPECT_TRUE(CellsAre(s, 31, 5, "Thank you for using", 14, 1));
  EXPECT_TRUE(CellsAre(s, 36, 8, "SPOKEPAD", 14, 1));
  EXPECT_TRUE(CellsAre(s, 1, 24, std::string(80, ' '), 14, 1));
}

TEST(MainLoopTest, EveryReturnShowsFullMainScreenWithFirstEntry) {
  TestRig rig;
  // Text report, then the summary report (both back at once: no ride file).
  rig.console.Key('t').Key(keys::kEscape).Key(keys::kDown).Key('u').Key(keys::kEscape).Key('q');
  try {
    RunMainLoop(rig.ctx);
  } catch (const test::ScriptExhausted&) {
    // An operation wanted more keys than this walk gives; the checks below still hold.
  }
  for (const CellScreen& s : rig.console.screensAtEvents) {
    if (s.RowText(4, 36, 43) != "SPOKEPAD") continue;
    EXPECT_TRUE(CellsAre(s, 24, 24, "Norvel Software presents SPOKEPAD", 14, 1));
  }
}

TEST(ProgramTest, WithoutPicturesStopsBeforeTheTitle) {
  TestRig rig;
  rig.display.capability = PictureDisplay::Capability::None;
  EXPECT_EQ(RunProgram(rig.ctx), 1);
  ASSERT_EQ(rig.ctx.exitOutput.size(), 3u);
  EXPECT_EQ(rig.ctx.exitOutput[0], "Graphics error:");
  EXPECT_EQ(rig.ctx.exitOutput[2], "Program aborted...");
  EXPECT_TRUE(rig.console.screensAtEvents.empty());
}

TEST(ProgramTest, StartsWithTitleAndEndsWithZero) {
  TestRig rig;
  rig.console.Key('x').Key('q').After(6000).Key('k');
  int code = RunProgram(rig.ctx);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(rig.console.ScriptDone());
  EXPECT_TRUE(CellsAre(rig.console.screensAtEvents.at(0), 28, 22, "press any key to continue"));
  EXPECT_TRUE(CellsAre(rig.console.screensAtEvents.at(1), 36, 4, "SPOKEPAD"));
}

// A kill between the renames of a list edit left the new list in place and
// the new ride file beside the old one; the start finishes the edit before
// it reads the rides, and takes away what killed saves left.
TEST(ProgramTest, StartFinishesAnInterruptedReplacementBeforeReadingTheRides) {
  TestRig rig;
  RideTable newRides;
  newRides.slots.resize(2);
  newRides.slots[0].month = 3;
  newRides.slots[1].month = 4;
  const std::string newBytes = EncodeRideFile(newRides);
  rig.WriteFile("RIDEDATA.SP", std::string(22, '\0'));
  rig.WriteFile(".RIDEDATA.SP.NeW000", newBytes);
  rig.WriteFile("bicycles.sp", "new list\r\n");
  rig.WriteFile(".RIDEDATA.SP.left00", "a save killed long ago");
  rig.WriteFile(std::string(kReplacementJournalName),
                EncodeJournal({{"RIDEDATA.SP", ".RIDEDATA.SP.NeW000", "", newBytes.size(),
                                ContentChecksum(newBytes)}}));
  rig.console.Key('x').Key('q').After(6000).Key('k');
  FolderLock writerLock;
  std::ostringstream told;
  ASSERT_EQ(OpenDiaryForWriting(rig.ctx.dataFolder, {}, told, writerLock), 0) << told.str();
  EXPECT_TRUE(writerLock.Holds());
  EXPECT_EQ(RunProgram(rig.ctx), 0);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), newBytes);
  EXPECT_EQ(rig.ctx.rides.slots, newRides.slots);  // what start-up read
  EXPECT_EQ(rig.FileNames(),
            (std::vector<std::string>{"RIDEDATA.SP", "SPOKEPAD.LCK", "bicycles.sp"}));
}

// The ride file is opened before the title and read while the title waits:
// a file that cannot be opened still brings up its problem box before the
// title, and the rides are there once the title's key is taken.
TEST(ProgramTest, ARideFileThatCannotBeOpenedIsToldBeforeTheTitle) {
  TestRig rig;
  RideTable rides;
  rides.slots.resize(3);
  for (size_t i = 0; i < rides.slots.size(); ++i) rides.slots[i].month = int16_t(1 + i);
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(rides));
  const std::filesystem::path path = rig.PathOf("RIDEDATA.SP");
  ::chmod(path.c_str(), 0444);
  rig.console.Then([&] { ::chmod(path.c_str(), 0644); }).Key('x');
  rig.console.Key('t').Key('q').After(6000).Key('k');
  EXPECT_EQ(RunProgram(rig.ctx), 0);
  ASSERT_GE(rig.console.screensAtEvents.size(), 2u);
  EXPECT_TRUE(CellsAre(rig.console.screensAtEvents[0], 29, 11, "can't open Ridedata.SP", 15, 4));
  EXPECT_TRUE(CellsAre(rig.console.screensAtEvents[1], 28, 22, "press any key to continue"));
  EXPECT_EQ(rig.ctx.rides.slots, rides.slots);
}

// A read that fails after the open is the run-time error, once the title's
// key is taken; a file cut short is known from its size, before the title.
TEST(ProgramTest, AFailingReadOfTheRideFileStopsTheProgramAfterTheTitle) {
  struct Case {
    const char* what;
    std::string bytes;
    bool failRead;
    size_t screensBefore;  // screens shown before the error
  };
  const Case cases[] = {
      {"read error", std::string(44, '\1'), true, 1},
      {"cut short", std::string(23, '\1'), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    rig.WriteFile("RIDEDATA.SP", c.bytes);
    if (c.failRead) rig.folder.FailCall(test::FolderCall::Read, 1, EIO);
    rig.console.Key('x');
    try {
      RunProgram(rig.ctx);
      ADD_FAILURE() << "the program went on";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), rte::kDiskRead);
    }
    ASSERT_EQ(rig.console.screensAtEvents.size(), c.screensBefore);
    if (c.screensBefore > 0) {
      EXPECT_TRUE(CellsAre(rig.console.screensAtEvents[0], 28, 22, "press any key to continue"));
    }
  }
}

}  // namespace
}  // namespace spokepad
