#include "storage/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data_folder_startup.h"
#include "platform/runtime_error.h"
#include "storage/diary_snapshot.h"
#include "storage/replacement_journal.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::FolderCall;
using test::TestRig;
namespace fs = std::filesystem;

const std::vector<std::string> kBoth = {"RIDEDATA.SP", "bicycles.sp"};
const std::string kOldList = "Trek\r\nBrompton\r\n";
const std::string kNewList = "Brompton\r\nTrek\r\n";
const std::string kOldRides(44, 'o');
const std::string kNewRides(66, 'n');

void WriteOldFiles(const TestRig& rig) {
  rig.WriteFile("bicycles.sp", kOldList);
  rig.WriteFile("RIDEDATA.SP", kOldRides);
}

void ReplaceBoth(TestRig& rig) {
  ReplaceFilesTogether(
      rig.folder, {{rig.PathOf("bicycles.sp"), kNewList}, {rig.PathOf("RIDEDATA.SP"), kNewRides}});
}

// "old" or "new" when the two files agree, else what each one holds.
std::string StateOf(const TestRig& rig) {
  std::string list = rig.HasFile("bicycles.sp") ? rig.ReadFile("bicycles.sp") : "(none)";
  std::string rides = rig.HasFile("RIDEDATA.SP") ? rig.ReadFile("RIDEDATA.SP") : "(none)";
  if (list == kOldList && rides == kOldRides) return "old";
  if (list == kNewList && rides == kNewRides) return "new";
  return "mixed: list " + list + ", rides " + rides;
}

// The program starting again.
void Restart(TestRig& rig) {
  RecoverDataFolder(rig.ctx.dataFolder);
}

// The save steps of a replacement that fails nowhere, in order.
std::vector<test::RecordedCall> SaveStepsOfAReplacement() {
  TestRig rig;
  WriteOldFiles(rig);
  rig.folder.calls.clear();
  ReplaceBoth(rig);
  std::vector<test::RecordedCall> steps;
  for (const test::RecordedCall& call : rig.folder.calls)
    if (test::IsSaveStep(call.call)) steps.push_back(call);
  return steps;
}

// Where each save step stands: the how-many-th call of its kind it is.
int OccurrenceOf(const std::vector<test::RecordedCall>& steps, size_t index) {
  int occurrence = 0;
  for (size_t i = 0; i <= index; ++i)
    if (steps[i].call == steps[index].call) ++occurrence;
  return occurrence;
}

bool IsRenameOverADataFile(const test::RecordedCall& step) {
  std::string name = step.path.filename().string();
  return step.call == FolderCall::Rename && (name == "bicycles.sp" || name == "RIDEDATA.SP");
}

size_t LastRenameOverADataFile(const std::vector<test::RecordedCall>& steps) {
  size_t last = steps.size();
  for (size_t i = 0; i < steps.size(); ++i)
    if (IsRenameOverADataFile(steps[i])) last = i;
  return last;
}

size_t FirstRenameOverADataFile(const std::vector<test::RecordedCall>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    std::string name = steps[i].path.filename().string();
    if (steps[i].call == FolderCall::Rename && (name == "bicycles.sp" || name == "RIDEDATA.SP"))
      return i;
  }
  return steps.size();
}

TEST(FileReplacementTest, ReplacesEveryFileAndLeavesNothingElse) {
  TestRig rig;
  WriteOldFiles(rig);
  ::chmod(rig.PathOf("bicycles.sp").c_str(), 0640);
  ReplaceBoth(rig);
  EXPECT_EQ(StateOf(rig), "new");
  EXPECT_EQ(rig.FileNames(), kBoth);
  struct stat st {};
  ASSERT_EQ(::stat(rig.PathOf("bicycles.sp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);  // the old file's permissions stay
}

TEST(FileReplacementTest, CreatesAFileThatWasNotThere) {
  TestRig rig;
  rig.WriteFile("bicycles.sp", kOldList);
  ReplaceBoth(rig);
  EXPECT_EQ(StateOf(rig), "new");
  EXPECT_EQ(rig.FileNames(), kBoth);
}

// Every save step of the replacement fails in turn. Until the last rename
// over a data file the failure is told with the run-time error of its errno;
// after it the save is done and the failure is noted as a late one. The
// files then agree, and do so still after a restart, which leaves nothing of
// the replacement behind. Until the first rename over a data file the old
// files stay and nothing is left over even before the restart.
TEST(FileReplacementTest, EachSaveStepFailingLeavesBothOldOrBothNew) {
  const std::vector<test::RecordedCall> steps = SaveStepsOfAReplacement();
  const size_t firstRename = FirstRenameOverADataFile(steps);
  const size_t lastRename = LastRenameOverADataFile(steps);
  ASSERT_LT(firstRename, steps.size());
  ASSERT_LT(lastRename, steps.size() - 1);
  for (int err : {EIO, ENOSPC, EPERM}) {
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1) + " of " + std::to_string(steps.size()) + ": " +
                   std::string(test::NameOf(steps[i].call)) + " " + steps[i].path.string() +
                   ", errno " + std::to_string(err));
      TestRig rig;
      WriteOldFiles(rig);
      rig.folder.FailCall(steps[i].call, OccurrenceOf(steps, i), err);
      bool failed = false;
      try {
        ReplaceBoth(rig);
      } catch (const RuntimeError& e) {
        failed = true;
        EXPECT_EQ(e.code(), RuntimeErrorForErrno(err, FileAccess::Writing));
      }
      if (steps[i].call == FolderCall::Link) {
        // Without a second name for the old file, a copy of it serves.
        EXPECT_FALSE(failed);
        EXPECT_EQ(StateOf(rig), "new");
      } else if (i > lastRename) {
        EXPECT_FALSE(failed) << "a save that took effect reported as failed";
        EXPECT_EQ(StateOf(rig), "new");
        EXPECT_EQ(rig.folder.TakeLateFailures().size(), 1u);
      } else {
        EXPECT_TRUE(failed) << "a failed step went unreported";
      }
      std::string state = StateOf(rig);
      EXPECT_TRUE(state == "old" || state == "new") << state;
      if (i <= firstRename && failed) {
        EXPECT_EQ(state, "old");
        EXPECT_EQ(rig.FileNames(), kBoth);
      }
      Restart(rig);
      EXPECT_EQ(StateOf(rig), state);
      EXPECT_EQ(rig.FileNames(), kBoth);
    }
  }
}

TEST(FileReplacementTest, SecondRenameRefusedPutsTheFirstFileBack) {
  TestRig rig;
  WriteOldFiles(rig);
  // The journal's own rename comes first, then the list file's, then the
  // ride file's, which is refused as for an immutable file.
  rig.folder.FailCall(FolderCall::Rename, 3, EPERM);
  try {
    ReplaceBoth(rig);
    FAIL() << "the refused rename went unreported";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), rte::kAccessDenied);
  }
  EXPECT_EQ(StateOf(rig), "old");
  EXPECT_EQ(rig.FileNames(), kBoth);
}

TEST(FileReplacementTest, ADiskFailingWhilePuttingBackIsFinishedAtTheNextStart) {
  TestRig rig;
  WriteOldFiles(rig);
  rig.folder.FailCall(FolderCall::Rename, 3, EIO);  // the ride file's rename
  rig.folder.FailCall(FolderCall::Rename, 4, EIO);  // putting the old list file back
  EXPECT_THROW(ReplaceBoth(rig), RuntimeError);
  EXPECT_TRUE(rig.HasFile(std::string(kReplacementJournalName)));
  Restart(rig);
  EXPECT_EQ(StateOf(rig), "old");
  EXPECT_EQ(rig.FileNames(), kBoth);
}

TEST(FileReplacementTest, FailingToRemoveTheJournalAfterAFailedRenameLeavesItForTheNextStart) {
  TestRig rig;
  WriteOldFiles(rig);
  rig.folder.FailCall(FolderCall::Rename, 3, EIO);
  // Put back: the list file's rename, then the new ride file and its old
  // file's second name go, then the journal, which cannot be removed.
  rig.folder.FailCall(FolderCall::Remove, 3, EIO);
  EXPECT_THROW(ReplaceBoth(rig), RuntimeError);
  EXPECT_EQ(StateOf(rig), "old");
  Restart(rig);
  EXPECT_EQ(StateOf(rig), "old");
  EXPECT_EQ(rig.FileNames(), kBoth);
}

// What the folder holds, file by file.
std::map<std::string, std::string> Snapshot(const TestRig& rig) {
  std::map<std::string, std::string> files;
  for (const std::string& name : rig.FileNames()) files[name] = rig.ReadFile(name);
  return files;
}

void PutBack(const TestRig& rig, const std::map<std::string, std::string>& files) {
  for (const std::string& name : rig.FileNames()) fs::remove(rig.PathOf(name));
  for (const auto& [name, bytes] : files) rig.WriteFile(name, bytes);
}

// Runs `work` in a child process that is killed just before its n-th save
// step; true when the kill came (false: the work ended first).
template <typename Work>
bool KilledBeforeSaveStep(TestRig& rig, int n, Work work) {
  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    rig.folder.KillBeforeSaveStep(n);
    try {
      work();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return false;
}

// A kill before each save step in turn, then a restart: both old or both
// new, and nothing of the replacement left. A kill once the journal is on
// disk is completed at the restart.
TEST(FileReplacementTest, KillAtEachStepThenRestartGivesBothOldOrBothNew) {
  int olds = 0, news = 0;
  int n = 1;
  for (;; ++n) {
    SCOPED_TRACE("killed before save step " + std::to_string(n));
    TestRig rig;
    WriteOldFiles(rig);
    if (!KilledBeforeSaveStep(rig, n, [&] { ReplaceBoth(rig); })) break;
    Restart(rig);
    std::string state = StateOf(rig);
    EXPECT_TRUE(state == "old" || state == "new") << state;
    (state == "new" ? news : olds)++;
    EXPECT_EQ(rig.FileNames(), kBoth);
  }
  EXPECT_EQ(n - 1, static_cast<int>(SaveStepsOfAReplacement().size()));
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

// The restart itself killed at each of its steps, after a kill between the
// two renames: the restart after that still completes the replacement.
TEST(FileReplacementTest, KillDuringTheRecoveryIsRecoveredAtTheNextStart) {
  const std::vector<test::RecordedCall> steps = SaveStepsOfAReplacement();
  const int betweenRenames = static_cast<int>(FirstRenameOverADataFile(steps)) + 2;
  TestRig rig;
  WriteOldFiles(rig);
  ASSERT_TRUE(KilledBeforeSaveStep(rig, betweenRenames, [&] { ReplaceBoth(rig); }));
  ASSERT_EQ(rig.ReadFile("bicycles.sp"), kNewList);
  ASSERT_EQ(rig.ReadFile("RIDEDATA.SP"), kOldRides);
  const auto interrupted = Snapshot(rig);
  for (int m = 1;; ++m) {
    SCOPED_TRACE("recovery killed before its step " + std::to_string(m));
    PutBack(rig, interrupted);
    if (!KilledBeforeSaveStep(rig, m, [&] { Restart(rig); })) break;
    Restart(rig);
    EXPECT_EQ(StateOf(rig), "new");
    EXPECT_EQ(rig.FileNames(), kBoth);
  }
}

// The program writes its journal whole or not at all, so a journal that is
// not whole is none of its own: nothing is done on its word, and the start
// says which file is wrong.
TEST(FileReplacementTest, AJournalThatIsNotWholeIsRefusedAndChangesNothing) {
  TestRig rig;
  WriteOldFiles(rig);
  std::string journal =
      EncodeJournal({{"bicycles.sp", ".bicycles.sp.abc123", "", 3, ContentChecksum("new")}});
  rig.WriteFile(".bicycles.sp.abc123", "new");
  rig.WriteFile(std::string(kReplacementJournalName), journal.substr(0, journal.size() - 2));
  try {
    Restart(rig);
    FAIL() << "a torn journal was acted on";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.file(), rig.PathOf(std::string(kReplacementJournalName)).string());
  }
  EXPECT_EQ(StateOf(rig), "old");
  EXPECT_EQ(rig.FileNames(), (std::vector<std::string>{".bicycles.sp.abc123", "RIDEDATA.SP",
                                                       "SPOKEPAD.JNL", "bicycles.sp"}));
}

TEST(FileReplacementTest, ThroughASymbolicLinkTheLinkStaysAndItsFileIsReplaced) {
  TestRig rig;
  rig.WriteFile("rides.sp", kOldRides);
  rig.WriteFile("bicycles.sp", kOldList);
  fs::create_symlink("rides.sp", rig.PathOf("RIDEDATA.SP"));
  ReplaceBoth(rig);
  EXPECT_TRUE(fs::is_symlink(rig.PathOf("RIDEDATA.SP")));
  EXPECT_EQ(rig.ReadFile("rides.sp"), kNewRides);
  EXPECT_EQ(StateOf(rig), "new");
  EXPECT_EQ(rig.FileNames(), (std::vector<std::string>{"RIDEDATA.SP", "bicycles.sp", "rides.sp"}));
}

// A ride file that is a link to another file of the folder: the journal
// names it by the link's name and its new and old files by their names
// beside the link's end, so a kill at any step is still recovered, and what
// the kill left beside that end is swept.
TEST(FileReplacementTest, ThroughALinkInTheFolderAKillAtEachStepIsRecovered) {
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed before save step " + std::to_string(n));
    TestRig rig;
    rig.WriteFile("rides.sp", kOldRides);
    rig.WriteFile("bicycles.sp", kOldList);
    fs::create_symlink("rides.sp", rig.PathOf("RIDEDATA.SP"));
    if (!KilledBeforeSaveStep(rig, n, [&] { ReplaceBoth(rig); })) break;
    Restart(rig);
    std::string state = StateOf(rig);
    EXPECT_TRUE(state == "old" || state == "new") << state;
    EXPECT_TRUE(fs::is_symlink(rig.PathOf("RIDEDATA.SP")));
    EXPECT_EQ(rig.FileNames(),
              (std::vector<std::string>{"RIDEDATA.SP", "bicycles.sp", "rides.sp"}));
  }
}

// A reader that may not recover sees, at every kill, the diary the
// recovery then makes of it, and changes nothing.
TEST(FileReplacementTest, AReadersViewOfAKilledSaveIsWhatTheRecoveryMakesOfIt) {
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed before save step " + std::to_string(n));
    TestRig rig;
    WriteOldFiles(rig);
    if (!KilledBeforeSaveStep(rig, n, [&] { ReplaceBoth(rig); })) break;
    const auto killed = Snapshot(rig);
    std::unique_ptr<DiarySnapshot> view = DiarySnapshot::Take(rig.folder, DiaryFiles());
    auto seen = [&](std::string_view name) {
      std::optional<fs::path> path = FindDataFile(*view, name);
      return path ? ReadWholeFile(*view, *path, kNoSizeLimit).value_or("(unreadable)") : "(none)";
    };
    const std::string seenList = seen("bicycles.sp");
    const std::string seenRides = seen("RIDEDATA.SP");
    auto afterReading = Snapshot(rig);
    afterReading.erase("SPOKEPAD.LCK");
    EXPECT_EQ(afterReading, killed);
    Restart(rig);
    EXPECT_EQ(seenList, rig.ReadFile("bicycles.sp"));
    EXPECT_EQ(seenRides, rig.ReadFile("RIDEDATA.SP"));
  }
}

TEST(ReplacementJournalTest, ReadsBackWhatItWroteAndNoPrefixOfIt) {
  std::vector<JournalEntry> entries = {
      {"/data/RIDEDATA.SP", "/data/.RIDEDATA.SP.ab12Cd", "/data/.RIDEDATA.SP.xy34Ef", 22, 7},
      {"/data/odd\nname 12 ", "/data/.odd\nname 12 .Qq0000", "", 0, ContentChecksum("")}};
  std::string bytes = EncodeJournal(entries);
  auto decoded = DecodeJournal(bytes);
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->size(), 2u);
  EXPECT_EQ((*decoded)[1].target, "/data/odd\nname 12 ");
  EXPECT_EQ((*decoded)[1].oldFile, "");
  EXPECT_EQ((*decoded)[0].newSize, 22u);
  EXPECT_EQ((*decoded)[0].newChecksum, 7u);
  for (size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(DecodeJournal(bytes.substr(0, cut)).has_value()) << "cut at " << cut;
  EXPECT_FALSE(DecodeJournal(bytes + "x").has_value());
}

}  // namespace
}  // namespace spokepad
