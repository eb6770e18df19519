// What start-up does to the data folder before any data file is read: the
// writer's lock, then the recovery of a save that a kill left half done.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "storage/diary_snapshot.h"
#include "storage/folder_lock.h"

namespace spokepad {

// The diary is open in another process that writes it (sysexits'
// "temporary failure": try again once it is closed).
inline constexpr int kDiaryOpenElsewhereExit = 75;
// A data file that is not what its name says, or a journal that cannot be
// trusted: told with the file's name, and nothing is touched.
inline constexpr int kDataFileProblemExit = 1;
// An internal failure that is no run-time error of the program (sysexits'
// "internal software error"); kept apart from the program's own exit codes.
inline constexpr int kInternalFaultExit = 70;
// A command that would write a diary it cannot lock because the folder is
// read-only (sysexits' "cannot create") or not this user's to change
// ("permission denied"): told apart from a broken data folder, so that a
// script knows the diary is fine, only not writable from here.
inline constexpr int kDiaryReadOnlyExit = 73;
inline constexpr int kDiaryNotPermittedExit = 77;

// The data files the program rewrites (one spelling each; names are matched
// without regard to case).
std::vector<std::string> RewrittenDataFileNames();
// Every data file a reader reads, with its size limit.
std::vector<SnapshotFile> DiaryFiles();

// A replacement of several files that a kill or a failure left half done is
// completed or undone, then the new files that killed saves left behind are
// removed. Only for the process that holds the writer's lock. A step that
// fails is the run-time error its errno maps to.
void RecoverDataFolder(DataFolder& folder);

struct WriterOpening {
  // Where the folder cannot hold a lock file (read-only) the terminal
  // program still starts, with nothing locked, as nothing can be written
  // there either; an import does not.
  bool mayRunUnlocked = false;
  // With `wait`, a diary open elsewhere is waited for, after one line on
  // `err` that says so.
  bool wait = false;
  // Ends the line that says the diary is open elsewhere ("", or
  // "; nothing was imported").
  std::string_view refusalEnd = {};
};

// Takes the writer's lock on the folder into `lock` and recovers the folder.
// Gives 0 when the diary is ready to be written, else the exit code, with
// one line on `err` that says why (the folder and the process that has the
// diary open; the data file or journal that is wrong).
int OpenDiaryForWriting(DataFolder& folder, const WriterOpening& how, std::ostream& err,
                        FolderLock& lock);

// Tells on `err`, one warning line each, what went wrong after saves had
// taken effect (the folder's late failures), and forgets them.
void TellLateFailures(DataFolder& folder, std::ostream& err);

}  // namespace spokepad
