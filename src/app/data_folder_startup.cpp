#include "app/data_folder_startup.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <ostream>

#include "lists/name_list.h"
#include "platform/runtime_error.h"
#include "platform/shown_text.h"
#include "reports/printer_setup_file.h"
#include "rides/ride_file.h"
#include "storage/data_files.h"
#include "storage/file_replacement.h"
#include "storage/leftover_files.h"

namespace spokepad {

namespace {

std::string OpenElsewhereLine(DataFolder& folder, pid_t holder, std::string_view end) {
  std::string line =
      "spokepad: the diary in " + ShownText(folder.path().string()) + " is open elsewhere";
  if (holder > 0) line += " (process " + std::to_string(holder) + ")";
  return line + std::string(end);
}

// A folder that cannot hold a lock file (read-only), or whose file system
// keeps no locks: the program in the terminal may still show the diary.
bool LeavesTheFolderUnlockable(int err) {
  // Any other error, such as EIO, makes OpenDiaryForWriting refuse even when it may run unlocked.
  return err == EROFS || err == EACCES || err == EPERM || err == ENOLCK || err == ENOSYS ||
         err == EOPNOTSUPP;
}

// The exit code of a writer refused its lock because of `err`. The program in
// the terminal keeps its one code for every refusal: only the commands, run
// from scripts, tell a read-only folder from a broken one.
int LockRefusedExit(const WriterOpening& how, int err) {
  if (how.mayRunUnlocked) return kDataFileProblemExit;
  if (err == EROFS) return kDiaryReadOnlyExit;
  if (err == EACCES || err == EPERM) return kDiaryNotPermittedExit;
  return kDataFileProblemExit;
}

}  // namespace

std::vector<std::string> RewrittenDataFileNames() {
  std::vector<std::string> names{std::string(kRideFileName)};
  for (ListKind kind : kListKinds) names.emplace_back(NameListFileName(kind));
  return names;
}

std::vector<SnapshotFile> DiaryFiles() {
  std::vector<SnapshotFile> files{{std::string(kRideFileName), kNoSizeLimit, true}};
  for (ListKind kind : kListKinds)
    files.push_back({std::string(NameListFileName(kind)), kMaxTextFileSize, true});
  files.push_back({std::string(kPrinterSetupFileName), kMaxTextFileSize, false});
  return files;
}

void RecoverDataFolder(DataFolder& folder) {
  // The journal goes first, as completing a replacement may need new files that the second step
  // would remove. If this step throws, the leftovers stay.
  RecoverInterruptedReplacement(folder, RewrittenDataFileNames());
  RemoveLeftoverNewFiles(folder, RewrittenDataFileNames());
}

int OpenDiaryForWriting(DataFolder& folder, const WriterOpening& how, std::ostream& err,
                        FolderLock& lock) {
  WriterLockAttempt attempt = TakeWriterLock(folder, false);
  if (attempt.outcome == WriterLockAttempt::Outcome::HeldElsewhere && how.wait) {
    err << OpenElsewhereLine(folder, attempt.holder, "; waiting until it is closed") << std::endl;
    attempt = TakeWriterLock(folder, true);
  }
  switch (attempt.outcome) {
    case WriterLockAttempt::Outcome::HeldElsewhere:
      err << OpenElsewhereLine(folder, attempt.holder, how.refusalEnd) << '\n';
      return kDiaryOpenElsewhereExit;
    case WriterLockAttempt::Outcome::LockFileNotWritable:
      // The diary is read-only for this user; a writer without the lock
      // could write beside the one who has it.
      err << "spokepad: cannot lock the diary in " << folder.path().string() << ": "
          << kFolderLockName << " cannot be written (" << std::strerror(attempt.error) << ")"
          << std::string(how.refusalEnd) << '\n';
      return LockRefusedExit(how, attempt.error);
    case WriterLockAttempt::Outcome::NoLockFile:
      // Without the lock nothing may be recovered, and a half-done save
      // cannot be left as it is for the screens to write over. Only a
      // folder where nothing can be written goes without the lock.
      if (!how.mayRunUnlocked || !LeavesTheFolderUnlockable(attempt.error) ||
          HasReplacementJournal(folder)) {
        err << "spokepad: cannot lock the diary in " << ShownText(folder.path().string()) << ": "
            << std::strerror(attempt.error) << std::string(how.refusalEnd) << '\n';
        return LockRefusedExit(how, attempt.error);
      }
      break;
    case WriterLockAttempt::Outcome::Taken:
      lock = std::move(attempt.lock);
      break;
  }
  if (!lock.Holds()) return 0;
  try {
    RecoverDataFolder(folder);
  } catch (const DataFileError& error) {
    lock.Release();
    err << "spokepad: " << ShownText(error.Line()) << '\n';
    return kDataFileProblemExit;
  } catch (const RuntimeError& error) {
    lock.Release();
    err << "spokepad: " << ShownText(error.what()) << '\n';
    return error.code();
  } catch (const std::exception& error) {
    lock.Release();
    err << "spokepad: " << ShownText(error.what()) << '\n';
    return kInternalFaultExit;
  }
  return 0;
}

void TellLateFailures(DataFolder& folder, std::ostream& err) {
  for (const std::string& line : folder.TakeLateFailures())
    err << "spokepad: warning: " << ShownText(line) << '\n';
}

}  // namespace spokepad
