// The folder's lock: one writer at a time, told who has it, never left
// behind by a process that dies, and a folder that can hold no lock file
// read without one.
#include "storage/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/data_folder_startup.h"
#include "storage/atomic_file_writer.h"
#include "storage/data_file_reading.h"
#include "storage/diary_snapshot.h"
#include "storage/file_replacement.h"
#include "storage/replacement_journal.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::FolderCall;
using test::TestRig;
using Outcome = WriterLockAttempt::Outcome;

TEST(FolderLockTest, OneWriterAtATimeToldWhoHasIt) {
  TestRig rig;
  WriterLockAttempt first = TakeWriterLock(rig.folder, false);
  ASSERT_EQ(first.outcome, Outcome::Taken);
  EXPECT_EQ(rig.ReadFile("SPOKEPAD.LCK"), std::to_string(::getpid()) + "\n");

  WriterLockAttempt second = TakeWriterLock(rig.folder, false);
  EXPECT_EQ(second.outcome, Outcome::HeldElsewhere);
  EXPECT_EQ(second.holder, ::getpid());
  EXPECT_FALSE(second.lock.Holds());
  // Refused, the second does not wipe the first's note.
  EXPECT_EQ(rig.ReadFile("SPOKEPAD.LCK"), std::to_string(::getpid()) + "\n");

  first.lock.Release();
  EXPECT_EQ(rig.ReadFile("SPOKEPAD.LCK"), "");  // no stale process id
  EXPECT_EQ(TakeWriterLock(rig.folder, false).outcome, Outcome::Taken);
}

// A writer that is killed holds nothing afterwards: the lock belongs to its
// open file, which the kernel closes.
TEST(FolderLockTest, AKilledWriterLeavesNoLockBehind) {
  TestRig rig;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WriterLockAttempt held = TakeWriterLock(rig.folder, false);
    char taken = held.outcome == Outcome::Taken ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(taken, 'y');
  WriterLockAttempt refused = TakeWriterLock(rig.folder, false);
  EXPECT_EQ(refused.outcome, Outcome::HeldElsewhere);
  EXPECT_EQ(refused.holder, child);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(TakeWriterLock(rig.folder, false).outcome, Outcome::Taken);
}

// A folder that can hold no lock file (read-only): the program in the
// terminal starts without the lock, as nothing can be written there either;
// an import does not; with a half-done save to finish, neither does.
TEST(FolderLockTest, AFolderWithoutALockFile) {
  {
    TestRig rig;
    rig.folder.FailCall(FolderCall::OpenLockFile, 1, EROFS);
    WriterLockAttempt attempt = TakeWriterLock(rig.folder, false);
    EXPECT_EQ(attempt.outcome, Outcome::NoLockFile);
    EXPECT_EQ(attempt.error, EROFS);
  }
  struct Case {
    bool mayRunUnlocked;
    bool journal;
    int exitCode;
  };
  for (const Case& c : {Case{true, false, 0}, Case{false, false, 73}, Case{true, true, 1}}) {
    SCOPED_TRACE(std::to_string(c.mayRunUnlocked) + " " + std::to_string(c.journal));
    TestRig rig;
    if (c.journal) {
      rig.WriteFile(std::string(kReplacementJournalName),
                    EncodeJournal({{"RIDEDATA.SP", ".RIDEDATA.SP.abc123", "", 0, 0}}));
    }
    rig.folder.FailCall(FolderCall::OpenLockFile, 1, EROFS);
    std::ostringstream told;
    FolderLock lock;
    EXPECT_EQ(OpenDiaryForWriting(rig.folder, {.mayRunUnlocked = c.mayRunUnlocked}, told, lock),
              c.exitCode);
    EXPECT_FALSE(lock.Holds());
    if (c.exitCode != 0) {
      EXPECT_EQ(told.str(), "spokepad: cannot lock the diary in " + rig.dir.path().string() +
                                ": Read-only file system\n");
    }
    EXPECT_EQ(rig.HasFile(std::string(kReplacementJournalName)), c.journal);
  }
}

// A lock file that is no regular file (a FIFO, a folder, a link, which is
// never followed) keeps the writer out rather than being written through.
TEST(FolderLockTest, ALockFileThatIsNoFileIsNeitherUsedNorFollowed) {
  struct Case {
    std::string what;
    void (*make)(const std::filesystem::path& lock, const std::filesystem::path& outside);
  };
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& lock,
                    const std::filesystem::path&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
      {"a folder", [](const std::filesystem::path& lock,
                      const std::filesystem::path&) { std::filesystem::create_directory(lock); }},
      {"a link",
       [](const std::filesystem::path& lock, const std::filesystem::path& outside) {
         std::filesystem::create_symlink(outside, lock);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    test::TempDir elsewhere;
    const std::filesystem::path outside = elsewhere.path() / "notes.txt";
    { std::ofstream(outside) << "keep me"; }
    c.make(rig.PathOf("SPOKEPAD.LCK"), outside);
    std::ostringstream told;
    FolderLock lock;
    EXPECT_EQ(OpenDiaryForWriting(rig.folder, {.mayRunUnlocked = true}, told, lock), 1);
    EXPECT_NE(told.str().find("cannot lock the diary"), std::string::npos) << told.str();
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
  }
}

// A reader in a folder that can hold no lock file reads without one, and
// sees a half-done save as the writer's next start will leave it, writing
// nothing.
TEST(FolderLockTest, AReaderWithoutALockFileSeesTheRecoveredDiary) {
  TestRig rig;
  const std::string newRides(44, 'n');
  rig.WriteFile("RIDEDATA.SP", std::string(22, 'o'));
  rig.WriteFile(".RIDEDATA.SP.abc123", newRides);
  rig.WriteFile(".RIDEDATA.SP.Old000", std::string(22, 'o'));
  rig.WriteFile(std::string(kReplacementJournalName),
                EncodeJournal({{"RIDEDATA.SP", ".RIDEDATA.SP.abc123", ".RIDEDATA.SP.Old000",
                                newRides.size(), ContentChecksum(newRides)}}));
  const std::vector<std::string> before = rig.FileNames();
  rig.folder.FailCall(FolderCall::OpenLockFile, 1, EROFS);
  std::unique_ptr<DiarySnapshot> snapshot = DiarySnapshot::Take(rig.folder, DiaryFiles());
  std::optional<std::filesystem::path> rides = FindDataFile(*snapshot, "ridedata.sp");
  ASSERT_TRUE(rides.has_value());
  EXPECT_EQ(ReadWholeFile(*snapshot, *rides, kNoSizeLimit).value_or("(unreadable)"), newRides);
  EXPECT_EQ(rig.FileNames(), before);
  for (const test::RecordedCall& call : rig.folder.calls) {
    // Closing what it read is all a reader does that a save does too.
    if (call.call != FolderCall::Close) {
      EXPECT_FALSE(test::IsSaveStep(call.call)) << call.path;
    }
  }
}

// A save takes its save lock on the writer's own open lock file, never on
// a file opened anew by name, which could be a stranger's.
TEST(FolderLockTest, TheSaveLockIsTakenOnTheWritersOwnFile) {
  TestRig rig;
  WriterLockAttempt writer = TakeWriterLock(rig.folder, false);
  ASSERT_EQ(writer.outcome, Outcome::Taken);
  rig.folder.calls.clear();
  ReplaceFilesTogether(rig.folder, {{rig.PathOf("RIDEDATA.SP"), std::string(22, 'n')},
                                    {rig.PathOf("BICYCLES.SP"), "Trek\r\n"}});
  int locks = 0;
  for (const test::RecordedCall& call : rig.folder.calls) {
    EXPECT_NE(call.call, FolderCall::OpenLockFile);
    if (call.call == FolderCall::LockByte) ++locks;
  }
  EXPECT_EQ(locks, 2);  // taken and let go
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "Trek\r\n");
  // Let go with the save: a reader gets its shared lock at once.
  EXPECT_TRUE(TakeReaderLock(rig.folder).Holds());
}

// The lock file removed, or another file put in its place, under a writer:
// a save of one file or of two, whether the change comes before it or once
// its new files are written, stops before it renames anything
// (DiaryLockLost), and every data file stays as it was.
TEST(FolderLockTest, ASaveAfterTheLockFileIsRemovedOrReplacedWritesNothing) {
  struct Change {
    std::string what;
    void (*make)(const TestRig& rig);
  };
  const Change changes[] = {
      {"removed", [](const TestRig& rig) { std::filesystem::remove(rig.PathOf("SPOKEPAD.LCK")); }},
      {"replaced", [](const TestRig& rig) {
         rig.WriteFile("other.lck", "");
         std::filesystem::rename(rig.PathOf("other.lck"), rig.PathOf("SPOKEPAD.LCK"));
       }}};
  auto dataFiles = [](const TestRig& rig) {
    std::map<std::string, std::string> files;
    for (const std::string& name : rig.FileNames())
      if (name[0] != '.' && name != "SPOKEPAD.LCK") files[name] = rig.ReadFile(name);
    return files;
  };
  for (int files : {1, 2}) {
    for (const Change& change : changes) {
      for (bool once : {false, true}) {
        SCOPED_TRACE(std::to_string(files) + " files, lock file " + change.what +
                     (once ? " once the new files are written" : " before the save"));
        TestRig rig;
        rig.WriteFile("RIDEDATA.SP", std::string(22, 'o'));
        rig.WriteFile("BICYCLES.SP", "Road\r\n");
        const auto before = dataFiles(rig);
        WriterLockAttempt writer = TakeWriterLock(rig.folder, false);
        ASSERT_EQ(writer.outcome, Outcome::Taken);
        if (!once) change.make(rig);
        auto save = [&] {
          FileReplacement replacement(rig.folder);
          (void)replacement.Add(rig.PathOf("RIDEDATA.SP"), std::string(44, 'n'));
          if (files == 2) (void)replacement.Add(rig.PathOf("BICYCLES.SP"), "Trek\r\n");
          if (once) change.make(rig);
          replacement.Commit();
        };
        EXPECT_THROW(save(), DiaryLockLost);
        EXPECT_EQ(dataFiles(rig), before);
        for (const std::string& name : rig.FileNames()) EXPECT_NE(name[0], '.') << name;
      }
    }
  }
}

// The writer also locks the folder itself, which no change to the lock file
// undoes: with its lock file removed or replaced, a second writer is still
// kept out and told who has the diary where the lock file says so; once the
// first lets go, the second comes in on a lock file of its own.
TEST(FolderLockTest, ASecondWriterIsKeptOutWhateverBecomesOfTheLockFile) {
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    TestRig rig;
    WriterLockAttempt first = TakeWriterLock(rig.folder, false);
    ASSERT_EQ(first.outcome, Outcome::Taken);
    std::filesystem::remove(rig.PathOf("SPOKEPAD.LCK"));
    if (replaced) rig.WriteFile("SPOKEPAD.LCK", "4242\n");
    WriterLockAttempt second = TakeWriterLock(rig.folder, false);
    EXPECT_EQ(second.outcome, Outcome::HeldElsewhere);
    EXPECT_EQ(second.holder, replaced ? 4242 : 0);
    EXPECT_FALSE(second.lock.Holds());
    first.lock.Release();
    WriterLockAttempt third = TakeWriterLock(rig.folder, false);
    EXPECT_EQ(third.outcome, Outcome::Taken);
  }
}

// A folder whose own lock the file system refuses (a network file system)
// has the lock file alone, as before.
TEST(FolderLockTest, AFolderThatCannotBeLockedItselfStillHasTheLockFile) {
  TestRig rig;
  rig.folder.FailCall(FolderCall::LockFolderItself, 1, ENOLCK);
  WriterLockAttempt first = TakeWriterLock(rig.folder, false);
  ASSERT_EQ(first.outcome, Outcome::Taken);
  EXPECT_EQ(TakeWriterLock(rig.folder, false).outcome, Outcome::HeldElsewhere);
}

// A lock file the user may not write, in a folder he could save in: no
// writer, not even the program in the terminal, runs without the lock. A
// folder he cannot change at all still opens unlocked in the terminal.
TEST(FolderLockTest, ALockFileThatCannotBeWrittenKeepsEveryWriterOut) {
  struct Case {
    bool folderWritable;
    bool mayRunUnlocked;
    int exitCode;
  };
  for (const Case& c : {Case{true, true, 1}, Case{true, false, 77}, Case{false, true, 0}}) {
    SCOPED_TRACE(std::to_string(c.folderWritable) + " " + std::to_string(c.mayRunUnlocked));
    TestRig rig;
    rig.WriteFile("SPOKEPAD.LCK", "");
    rig.folder.FailCall(FolderCall::OpenLockFile, 1, EACCES);
    if (!c.folderWritable) rig.folder.FailCall(FolderCall::MayChangeEntries, 1, EACCES);
    std::ostringstream told;
    FolderLock lock;
    EXPECT_EQ(OpenDiaryForWriting(rig.folder, {.mayRunUnlocked = c.mayRunUnlocked}, told, lock),
              c.exitCode);
    EXPECT_FALSE(lock.Holds());
    if (c.folderWritable) {
      EXPECT_EQ(told.str(), "spokepad: cannot lock the diary in " + rig.dir.path().string() +
                                ": SPOKEPAD.LCK cannot be written (Permission denied)\n");
    } else {
      EXPECT_EQ(told.str(), "");
    }
  }
}

// A writer caught between taking its lock and noting its process id: the
// note is read again, and the line names the process.
TEST(FolderLockTest, TheHolderIsNamedEvenWhenItsNoteIsLate) {
  TestRig rig;
  WriterLockAttempt first = TakeWriterLock(rig.folder, false);
  ASSERT_EQ(first.outcome, Outcome::Taken);
  rig.folder.FailCall(FolderCall::ReadAt, 1, EIO);
  WriterLockAttempt second = TakeWriterLock(rig.folder, false);
  EXPECT_EQ(second.outcome, Outcome::HeldElsewhere);
  EXPECT_EQ(second.holder, ::getpid());
}

// A reader that found no lock file, where a writer starts and saves while
// the files are being opened: it opens them again, under the writer's lock
// file, and so never holds the old list beside the new rides.
TEST(FolderLockTest, AReaderOpensAgainWhenAWriterStartedWhileItOpened) {
  class WriterStartsMidway : public test::FaultyDataFolder {
   public:
    using FaultyDataFolder::FaultyDataFolder;
    SystemResult<int> OpenForReading(const std::filesystem::path& path) override {
      if (!started_ && path.filename() == "RIDEDATA.SP") {
        started_ = true;
        SystemResult<int> fd = FaultyDataFolder::OpenForReading(path);
        // The writer's start and its save of both files.
        writer_ = TakeWriterLock(*this, false);
        ReplaceFilesTogether(*this, {{this->path() / "RIDEDATA.SP", std::string(44, 'n')},
                                     {this->path() / "BICYCLES.SP", "New\r\n"}});
        return fd;
      }
      return FaultyDataFolder::OpenForReading(path);
    }

   private:
    bool started_ = false;
    WriterLockAttempt writer_;
  };
  test::TempDir dir;
  {
    std::ofstream(dir.path() / "RIDEDATA.SP", std::ios::binary) << std::string(22, 'o');
    std::ofstream(dir.path() / "BICYCLES.SP", std::ios::binary) << "Old\r\n";
  }
  WriterStartsMidway folder(dir.path());
  std::unique_ptr<DiarySnapshot> snapshot = DiarySnapshot::Take(folder, DiaryFiles());
  auto seen = [&](std::string_view name) {
    std::optional<std::filesystem::path> path = FindDataFile(*snapshot, name);
    return path ? ReadWholeFile(*snapshot, *path, kNoSizeLimit).value_or("?") : "(none)";
  };
  EXPECT_EQ(seen("RIDEDATA.SP"), std::string(44, 'n'));
  EXPECT_EQ(seen("BICYCLES.SP"), "New\r\n");
}

}  // namespace
}  // namespace spokepad
