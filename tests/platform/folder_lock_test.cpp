// The folder's lock: one writer at a time, told who has it, never left
// behind by a process that dies, and a folder that can hold no lock file
// read without one.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "app/data_folder_startup.h"
#include "platform/diary_snapshot.h"
#include "platform/file_replacement.h"
#include "platform/replacement_journal.h"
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
  for (const Case& c : {Case{true, false, 0}, Case{false, false, 1}, Case{true, true, 1}}) {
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

}  // namespace
}  // namespace spokepad
