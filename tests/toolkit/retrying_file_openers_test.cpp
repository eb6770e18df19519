/*
 * These tests use real files in the rig's folder, with permissions changed to make opening fail.
 * An opener that fails shows a problem box and tries again after a key, so a script must either
 * repair the file before a key is delivered or press Escape, which throws OperationAbandoned.
 * Writing goes through a replacement that takes the old file's place at Commit, and so the old
 * contents are checked after each failure.
 */
#include "toolkit/retrying_file_openers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/runtime_error.h"
#include "support/test_rig.h"
#include "toolkit/leaving_the_program.h"

namespace spokepad {
namespace {

using test::TestRig;
namespace fs = std::filesystem;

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

TEST(OpenTextForReadingTest, RetriesUntilTheFileCanBeRead) {
  TestRig rig;
  rig.WriteFile("sp_via.sp", "Main Road\r\n");
  ::chmod(rig.PathOf("sp_via.sp").c_str(), 0000);
  int boxes = 0;
  rig.console.Key('x');  // first box: still unreadable
  // The step passed to Then runs before 'y' is delivered, while the second box is showing. The
  // attempt after 'x' therefore still fails and the one after 'y' succeeds, which makes two boxes.
  rig.console.Then([&] { ::chmod(rig.PathOf("sp_via.sp").c_str(), 0644); }).Key('y');
  TextReader file;
  OpenTextForReading(rig.ctx, file, "sp_via.sp");
  // Counts the recorded screens that show the message, one for each key that answered a box.
  for (const CellScreen& s : rig.console.screensAtEvents)
    if (s.RowText(11).find("can't open file sp_via.sp file read-only") != std::string::npos)
      ++boxes;
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(file.ReadLine(), "Main Road");
  EXPECT_TRUE(file.AtEnd());
}

TEST(OpenTextForWritingTest, RetriesWhileReadOnlyAndKeepsOldFileUntilCommit) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", "Old\r\n");
  ::chmod(rig.PathOf("BICYCLES.SP").c_str(), 0444);
  rig.console.Then([&] { ::chmod(rig.PathOf("BICYCLES.SP").c_str(), 0644); }).Key('x');
  AtomicFileWriter file;
  OpenTextForWriting(rig.ctx, file, "bicycles.sp");
  EXPECT_NE(rig.console.screensAtEvents.at(0).RowText(11).find(
                "can't open file bicycles.sp for output - disk write protected"),
            std::string::npos);
  EXPECT_TRUE(file.Write("New\r\n"));
  // The new text has been written but not committed, so a reader of the folder must still see the
  // old contents.
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "Old\r\n");
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "New\r\n");  // the existing spelling is kept
  EXPECT_FALSE(rig.HasFile("bicycles.sp"));
}

// A file that cannot be made (a read-only folder, a file marked read-only):
// Escape in the problem box gives up the save, and nothing in the folder
// changes, neither the old file nor a new one left beside it.
TEST(ProblemBoxEscape, GivesUpTheSaveAndLeavesTheFolderAsItWas) {
  struct Case {
    const char* opener;
    // A plain function pointer is enough because the lambdas below capture nothing. Each one owns
    // its writer, so unwinding has destroyed the writer by the time the folder is checked.
    void (*open)(ToolkitContext& ctx);
  };
  const Case cases[] = {
      {"OpenTextForWriting",
       [](ToolkitContext& ctx) {
         AtomicFileWriter file;
         // Escape makes this call throw, so the write and commit after it are not reached.
         OpenTextForWriting(ctx, file, "BICYCLES.SP");
         (void)file.Write("New\r\n");
         (void)file.Commit();
       }},
      {"AddTextFile",
       [](ToolkitContext& ctx) {
         FileReplacement replacement(ctx.dataFolder);
         AddTextFile(ctx, replacement, "BICYCLES.SP", "New\r\n");
         replacement.Commit();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    TestRig rig;
    rig.WriteFile("BICYCLES.SP", "Old\r\n");
    ::chmod(rig.PathOf("BICYCLES.SP").c_str(), 0444);
    rig.console.Key(keys::kEscape);
    // Taken after the setup and before the save, so a temporary file left behind would show up as
    // an extra name.
    const std::vector<std::string> before = rig.FileNames();
    EXPECT_THROW(c.open(rig.ctx), OperationAbandoned);
    EXPECT_NE(rig.console.screensAtEvents.at(0).RowText(11).find(
                  "can't open file BICYCLES.SP for output - disk write protected"),
              std::string::npos);
    EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "Old\r\n");
    EXPECT_EQ(rig.FileNames(), before);
  }
}

TEST(AtomicFileWriterTest, FailedWriteLeavesOldFileWhole) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", std::string(44, 'a'));
  // Makes the first write to the folder fail as if the disk were full; opening still succeeds, so
  // the error comes from WriteAndCommitOrRaise.
  rig.folder.FailCall(test::FolderCall::Write, 1, ENOSPC);
  AtomicFileWriter file;
  OpenTextForWriting(rig.ctx, file, "RIDEDATA.SP");
  try {
    // The new text differs from the old in both length and letter, so a partial overwrite or a
    // truncation would show in the comparison below.
    WriteAndCommitOrRaise(file, std::string(22, 'b'));
    FAIL() << "the write should have failed";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 101);
  }
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), std::string(44, 'a'));
  int files = 0;
  // The writer is still in scope here, so the temporary file must have been removed by the failure
  // itself and not by the destructor.
  for (auto& entry : fs::directory_iterator(rig.dir.path())) (void)entry, ++files;
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

}  // namespace
}  // namespace spokepad
