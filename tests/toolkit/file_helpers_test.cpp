/*
 * Exercises the toolkit's file opening and message boxes against a real folder, a scripted console
 * and a test clock, all held by a TestRig that each test builds afresh. Keys are queued before the
 * call under test, because the helper waits for them inside the call. What the user saw while a
 * box was up is read from screensAtEvents, what remains afterwards from ctx.screen, and the effect
 * on disk from the folder itself.
 */
#include "toolkit/file_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/runtime_error.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;
namespace fs = std::filesystem;

// Names match in whatever case they are asked for or stored, so the stored spellings differ on
// purpose. An empty file counts as present, while a name that leads out of the folder does not
// find the file of that name inside it.
TEST(FileExistsTest, FilesOfAnySpelling) {
  TestRig rig;
  rig.WriteFile("ridedata.sp", "");
  rig.WriteFile("PRINTER.SP", "x");
  ::chmod(rig.PathOf("PRINTER.SP").c_str(), 0444);
  fs::create_directory(rig.PathOf("BICYCLES.SP"));
  EXPECT_TRUE(FileExists(rig.ctx, "RIDEDATA.SP"));
  EXPECT_TRUE(FileExists(rig.ctx, "Ridedata.Sp"));
  EXPECT_TRUE(FileExists(rig.ctx, "printer.sp"));  // read-only still counts
  // A folder that takes the name is no missing file: reading it tells what
  // it is instead of showing an empty list.
  EXPECT_TRUE(FileExists(rig.ctx, "BICYCLES.SP"));
  EXPECT_FALSE(FileExists(rig.ctx, "sp_via.sp"));
  EXPECT_FALSE(FileExists(rig.ctx, "../ridedata.sp"));
}

TEST(ProblemBoxTest, RedScreenUntilAKey) {
  TestRig rig;
  rig.console.Key('x');
  ShowProblemBox(rig.ctx, "can't open Ridedata.SP");
  // The box is gone once the call returns, so it is checked in the screen kept for the key event.
  // Its lines are centred at 40 less half their length: 22 characters start at column 29, 43 at
  // column 19.
  const CellScreen& s = rig.console.screensAtEvents.at(0);
  EXPECT_EQ(s.At(1, 1).ch, 218);
  EXPECT_EQ(s.At(80, 25).ch, 217);
  EXPECT_TRUE(CellsAre(s, 29, 11, "can't open Ridedata.SP", 15, 4));
  EXPECT_TRUE(CellsAre(s, 19, 14, "Fix problem, then press any key to continue", 15, 4));
  EXPECT_EQ(rig.ctx.screen.At(1, 1).ch, ' ');  // cleared afterwards
}

TEST(OpenTextForReadingTest, RetriesUntilTheFileCanBeRead) {
  TestRig rig;
  rig.WriteFile("sp_via.sp", "Main Road\r\n");
  ::chmod(rig.PathOf("sp_via.sp").c_str(), 0000);
  int boxes = 0;
  rig.console.Key('x');  // first box: still unreadable
  // The file becomes readable while the second box waits, so the attempt after 'y' succeeds and
  // exactly two boxes are counted.
  rig.console.Then([&] { ::chmod(rig.PathOf("sp_via.sp").c_str(), 0644); }).Key('y');
  TextReader file;
  OpenTextForReading(rig.ctx, file, "sp_via.sp");
  for (const CellScreen& s : rig.console.screensAtEvents)
    if (s.RowText(11).find("can't open file sp_via.sp file read-only") != std::string::npos)
      ++boxes;
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(file.ReadLine(), "Main Road");
  // The closing CR LF ends the only line; it does not leave an empty one behind it.
  EXPECT_TRUE(file.AtEnd());
}

TEST(OpenTextForWritingTest, RetriesWhileReadOnlyAndKeepsOldFileUntilCommit) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", "Old\r\n");
  ::chmod(rig.PathOf("BICYCLES.SP").c_str(), 0444);
  // Permission comes back during the first box, so one key is enough for the retry to succeed.
  rig.console.Then([&] { ::chmod(rig.PathOf("BICYCLES.SP").c_str(), 0644); }).Key('x');
  AtomicFileWriter file;
  OpenTextForWriting(rig.ctx, file, "bicycles.sp");
  EXPECT_NE(rig.console.screensAtEvents.at(0).RowText(11).find(
                "can't open file bicycles.sp for output - disk write protected"),
            std::string::npos);
  EXPECT_TRUE(file.Write("New\r\n"));
  // Written text stays apart from the real file until Commit, so a reader still gets the old
  // contents here.
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "Old\r\n");
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "New\r\n");  // the existing spelling is kept
  EXPECT_FALSE(rig.HasFile("bicycles.sp"));
}

TEST(AtomicFileWriterTest, FailedWriteLeavesOldFileWhole) {
  TestRig rig;
  // Old and new contents differ in both letter and length, so a partly overwritten or shortened
  // file could not pass for the old one.
  rig.WriteFile("RIDEDATA.SP", std::string(44, 'a'));
  rig.folder.FailCall(test::FolderCall::Write, 1, ENOSPC);
  AtomicFileWriter file;
  OpenTextForWriting(rig.ctx, file, "RIDEDATA.SP");
  try {
    WriteAndCommitOrRaise(file, std::string(22, 'b'));
    // Without this the test would pass when nothing is thrown, as the code is checked only in the
    // handler.
    FAIL() << "the write should have failed";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 101);
  }
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), std::string(44, 'a'));
  int files = 0;
  for (auto& entry : fs::directory_iterator(rig.dir.path())) (void)entry, ++files;
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

TEST(PromptNewNameTest, EscapeGivesEmptyText) {
  TestRig rig;
  rig.console.Type("Trek").Key(keys::kEscape);
  EXPECT_EQ(PromptNewName(rig.ctx), "");
  // The same text is typed again, so only the closing key accounts for the different result.
  rig.console.Type("Trek").Key(keys::kEnter);
  EXPECT_EQ(PromptNewName(rig.ctx), "Trek");
}

TEST(MessageBoxTest, FourLinesAndTenSecondLimit) {
  TestRig rig;
  int64_t start = rig.clock.now;
  ShowMessageBox(rig.ctx, "No Ride Data Found", "for this model Bike", "during this time",
                 "Please Try Again");
  // No key is queued, so the clock alone ends the box, 100 ms short of the full ten seconds.
  // Unlike the problem box it stays drawn, which is why the live screen is checked below.
  EXPECT_EQ(rig.clock.now - start, 9900);
  const CellScreen& s = rig.ctx.screen;
  EXPECT_TRUE(CellsAre(s, 31, 11, "No Ride Data Found", 15, 4));
  EXPECT_TRUE(CellsAre(s, 32, 14, "Please Try Again", 15, 4));
  EXPECT_TRUE(CellsAre(s, 27, 24, " press any key to continue ", 15, 1));
  EXPECT_EQ(s.At(1, 1).ch, 177);
  EXPECT_EQ(s.At(10, 10).ch, 218);
}

}  // namespace
}  // namespace spokepad
