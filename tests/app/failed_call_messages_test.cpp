// A call on the data folder that fails reaches the user with its own errno:
// as the run-time error number that errno maps to, or in words where the
// message says why. Each case makes one call of one operation fail and reads
// what the user is told.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "app/data_folder_startup.h"
#include "cli/command_line.h"
#include "cli/diary_folder.h"
#include "cli/import_command.h"
#include "cli/run_command_line.h"
#include "platform/runtime_error.h"
#include "rides/ride_file.h"
#include "storage/data_files.h"
#include "storage/diary_snapshot.h"
#include "storage/file_replacement.h"
#include "storage/folder_lock.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::FolderCall;

enum class Operation {
  // The commands read the ride file and stop on what they cannot read.
  ReadTheRideFile,
  // The reading commands open every file at once in a snapshot and read it
  // from there.
  ReadTheRideFileOfASnapshot,
  // A save of two files where the old ones cannot be linked, so that each is
  // copied: the copy reads the old file.
  ReplaceTwoFilesByCopies,
  // The writer's start finds a journal to recover.
  StartOnAJournal,
  // The writer's start takes the lock.
  StartTakingTheLock,
  // An import writes a grown bike list and the ride file as one change.
  Import,
};

struct FailedCallCase {
  const char* name;
  Operation operation;
  FolderCall call;
  int occurrence;
  int err;
  // What the user's message holds.
  const char* told;
};

std::ostream& operator<<(std::ostream& out, const FailedCallCase& c) {
  return out << c.name;
}

// The message a failing operation ends with: the run-time error's line as
// main prints it, or the lines the commands write.
std::string Told(test::TestRig& rig, const FailedCallCase& c) {
  rig.WriteFile("BICYCLES.SP", "Gravel\r\n");
  rig.WriteFile("RIDEDATA.SP", std::string(22, '\0'));
  std::ostringstream err;
  try {
    switch (c.operation) {
      case Operation::ReadTheRideFile:
        rig.folder.FailCall(c.call, c.occurrence, c.err);
        ReadRideTableOrStop(rig.ctx);
        break;
      case Operation::ReadTheRideFileOfASnapshot: {
        rig.folder.FailCall(c.call, c.occurrence, c.err);
        std::unique_ptr<DiarySnapshot> snapshot = DiarySnapshot::Take(rig.folder, DiaryFiles());
        ReadDiaryRides(*snapshot);
        break;
      }
      case Operation::ReplaceTwoFilesByCopies:
        rig.folder.FailCall(FolderCall::Link, 1, EPERM);
        rig.folder.FailCall(c.call, c.occurrence, c.err);
        ReplaceFilesTogether(rig.folder, {{rig.PathOf("BICYCLES.SP"), "Road\r\n"},
                                          {rig.PathOf("RIDEDATA.SP"), std::string(44, '\0')}});
        break;
      case Operation::StartOnAJournal:
      case Operation::StartTakingTheLock: {
        if (c.operation == Operation::StartOnAJournal)
          rig.WriteFile(kReplacementJournalName, "left by a kill");
        rig.folder.FailCall(c.call, c.occurrence, c.err);
        FolderLock lock;
        OpenDiaryForWriting(rig.folder, WriterOpening{}, err, lock);
        break;
      }
      case Operation::Import: {
        test::TempDir input;
        const std::filesystem::path csv = input.path() / "rides.csv";
        std::ofstream(csv) << "month,day,bike,miles,hours,minutes,start,destination,route\r\n"
                              "7,5,Trek,12.3,0,40,Home,Office,Main Road\r\n";
        const CommandLine line =
            std::get<CommandLine>(ParseCommandLine({"spokepad", "import", csv.string()}));
        rig.folder.FailCall(c.call, c.occurrence, c.err);
        std::ostringstream out;
        std::istringstream in;
        RunImportCommand(line, rig.folder, CommandStreams{out, err, in});
        break;
      }
    }
  } catch (const DataFileError& error) {
    return "spokepad: " + error.Line();
  } catch (const RuntimeError& error) {
    return error.what();
  }
  return err.str();
}

class FailedCallMessage : public ::testing::TestWithParam<FailedCallCase> {};

TEST_P(FailedCallMessage, CarriesTheErrnoOfTheCallThatFailed) {
  const FailedCallCase& c = GetParam();
  test::TestRig rig;
  const std::string told = Told(rig, c);
  EXPECT_NE(told.find(c.told), std::string::npos) << "told: " << told;
}

INSTANTIATE_TEST_SUITE_P(
    DataFolderCalls, FailedCallMessage,
    ::testing::Values(
        // The look-up found the file; the open says what became of it.
        FailedCallCase{"RideFileGoneBeforeItsOpen", Operation::ReadTheRideFile,
                       FolderCall::OpenForReading, 1, ENOENT, "Runtime error 2 at "},
        FailedCallCase{"RideFileRefused", Operation::ReadTheRideFile, FolderCall::OpenForReading, 1,
                       EACCES, "Runtime error 5 at "},
        FailedCallCase{"RideFileOpenDiskFailure", Operation::ReadTheRideFile,
                       FolderCall::OpenForReading, 1, EIO, "Runtime error 100 at "},
        FailedCallCase{"RideFilePathNotFound", Operation::ReadTheRideFile,
                       FolderCall::OpenForReading, 1, ENOTDIR, "Runtime error 3 at "},
        FailedCallCase{"RideFileStatusFails", Operation::ReadTheRideFile,
                       FolderCall::StatusOfOpenFile, 1, EIO, "Runtime error 100 at "},
        FailedCallCase{"RideFileReadFails", Operation::ReadTheRideFile, FolderCall::Read, 1, EIO,
                       "Runtime error 100 at "},
        // A file the snapshot could not open tells its readers why.
        FailedCallCase{"SnapshotRideFileDiskFailure", Operation::ReadTheRideFileOfASnapshot,
                       FolderCall::OpenForReading, 1, EIO, "Runtime error 100 at "},
        FailedCallCase{"SnapshotRideFileRefused", Operation::ReadTheRideFileOfASnapshot,
                       FolderCall::OpenForReading, 1, EACCES, "Runtime error 5 at "},
        // The copy of an old file that cannot be linked reads it: its
        // failure is that read's, not "access denied".
        FailedCallCase{"OldFileGoneBeforeItsCopy", Operation::ReplaceTwoFilesByCopies,
                       FolderCall::OpenForReading, 1, ENOENT, "Runtime error 2 at "},
        FailedCallCase{"OldFileCopyDiskFailure", Operation::ReplaceTwoFilesByCopies,
                       FolderCall::OpenForReading, 1, EIO, "Runtime error 100 at "},
        FailedCallCase{"OldFileCopyTooManyFiles", Operation::ReplaceTwoFilesByCopies,
                       FolderCall::OpenForReading, 1, EMFILE, "Runtime error 100 at "},
        FailedCallCase{"OldFileCopyRefused", Operation::ReplaceTwoFilesByCopies,
                       FolderCall::OpenForReading, 1, EACCES, "Runtime error 5 at "},
        FailedCallCase{"OldFileCopyCannotBeWritten", Operation::ReplaceTwoFilesByCopies,
                       FolderCall::Write, 3, ENOSPC, "Runtime error 101 at "},
        // The journal that cannot be read is named with the reason it gave.
        FailedCallCase{"JournalDiskFailure", Operation::StartOnAJournal, FolderCall::OpenForReading,
                       1, EIO, "SPOKEPAD.JNL: Input/output error"},
        FailedCallCase{"JournalTooManyFiles", Operation::StartOnAJournal,
                       FolderCall::OpenForReading, 1, EMFILE, "SPOKEPAD.JNL: Too many open files"},
        // The lock file that cannot be looked at says why.
        FailedCallCase{"LockFileStatusFails", Operation::StartTakingTheLock,
                       FolderCall::StatusOfOpenFile, 1, EIO, "cannot lock the diary in "},
        FailedCallCase{"LockFileStatusReason", Operation::StartTakingTheLock,
                       FolderCall::StatusOfOpenFile, 1, EIO, ": Input/output error"},
        FailedCallCase{"LockFileCannotBeOpened", Operation::StartTakingTheLock,
                       FolderCall::OpenLockFile, 1, EMFILE, ": Too many open files"},
        // An import's new file that cannot be created is named with the
        // reason; one whose bytes cannot be written is the disk write error.
        FailedCallCase{"ImportCannotCreate", Operation::Import, FolderCall::CreateUnique, 1, EROFS,
                       "BICYCLES.SP: Read-only file system; nothing was imported"},
        FailedCallCase{"ImportCannotCreateNoSpace", Operation::Import, FolderCall::CreateUnique, 2,
                       ENOSPC, ": No space left on device; nothing was imported"},
        FailedCallCase{"ImportWriteFails", Operation::Import, FolderCall::Write, 1, ENOSPC,
                       "Runtime error 101 at "},
        FailedCallCase{"ImportFlushFails", Operation::Import, FolderCall::Sync, 1, EIO,
                       "Runtime error 101 at "}),
    [](const ::testing::TestParamInfo<FailedCallCase>& info) { return info.param.name; });

// A new file of a replacement that fails is told by the step that failed,
// with the errno of the call: the creation is the user's to mend, the write
// is not.
TEST(FileReplacementAdd, TellsTheStepAndTheErrnoOfTheCallThatFailed) {
  struct Case {
    FolderCall call;
    int err;
    FileReplacement::AddFailure::Step step;
  };
  for (const Case& c :
       {Case{FolderCall::CreateUnique, EROFS, FileReplacement::AddFailure::Step::Create},
        Case{FolderCall::Write, EFBIG, FileReplacement::AddFailure::Step::Write},
        Case{FolderCall::ChangeMode, EPERM, FileReplacement::AddFailure::Step::Write},
        Case{FolderCall::Sync, EIO, FileReplacement::AddFailure::Step::Write},
        Case{FolderCall::Close, EDQUOT, FileReplacement::AddFailure::Step::Write}}) {
    SCOPED_TRACE(std::string(test::NameOf(c.call)));
    test::TestRig rig;
    rig.WriteFile("RIDEDATA.SP", "old");
    FileReplacement replacement(rig.folder);
    ASSERT_TRUE(replacement.Add(rig.PathOf("BICYCLES.SP"), "Road\r\n"));
    rig.folder.FailCall(c.call, 1, c.err);
    auto added = replacement.Add(rig.PathOf("RIDEDATA.SP"), "new");
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().step, c.step);
    EXPECT_EQ(added.error().error.number, c.err);
    // Nothing of the failed file is left, and a failed write takes the
    // files added before it away too.
    const std::vector<std::string> left =
        c.step == FileReplacement::AddFailure::Step::Write
            ? std::vector<std::string>{"RIDEDATA.SP"}
            : std::vector<std::string>{".BICYCLES.SP.", "RIDEDATA.SP"};
    std::vector<std::string> names = rig.FileNames();
    for (std::string& name : names)
      if (name.rfind(".BICYCLES.SP.", 0) == 0) name = ".BICYCLES.SP.";
    EXPECT_EQ(names, left);
    EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), "old");
  }
}

}  // namespace
}  // namespace spokepad
