// The data folder's lock: one file, SPOKEPAD.LCK, beside the data files and
// never part of the diary (a diary copied without it opens as ever). Its
// bytes are locked, not its contents:
//
// - byte 0, the writer's lock: one process at a time writes the diary (the
//   terminal program from start to end, an import for its run); only that
//   process finishes an interrupted save or clears away what one left;
// - byte 1, the save lock: the writer holds it alone while a save puts its
//   files in place, a reader holds it shared while it opens the files (an
//   open file stays what it was when a save renames another over its name),
//   so that no reader sees half of a save of several files. The writer takes
//   it on the very file it holds the writer's lock through, never on one
//   opened anew by name, which could be anyone's.
//
// The locks belong to the open file (open file description locks), so a
// process that ends in any way, a kill included, lets go of them and none is
// ever left behind. The file itself stays; it holds the process id of the
// writer, for the message that tells a second writer who has the diary.
//
// A lock on a file that no longer has the lock file's name keeps no one out:
// a lock file removed (or replaced) under a running writer lets a second
// writer start. So every save first checks that the name still names the
// writer's file, and stops without writing anything when it does not.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace spokepad {

inline constexpr std::string_view kFolderLockName = "SPOKEPAD.LCK";

// An open lock file and whatever byte it holds; letting it go (or its end)
// releases the lock. An empty one holds nothing.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(DataFolder& folder, int fd) : folder_(&folder), fd_(fd) {}
  // Byte `byte` locked on an open file that stays open (the writer's own
  // lock file): letting go unlocks that byte alone.
  static FolderLock OnHeldFile(DataFolder& folder, int fd, off_t byte);
  ~FolderLock() { Release(); }
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Holds() const { return fd_ >= 0; }
  // For the writer's lock: its note in the lock file is emptied as the lock
  // is let go, so that the file keeps no stale process id; and the folder
  // knows the file it is held through until then.
  void BecomeWritersLock();
  // Holds the data folder's own lock (DataFolder::LockFolderItself) as well,
  // until this lock is let go.
  void HoldFolderToo(int folderFd);
  void Release();

 private:
  DataFolder* folder_ = nullptr;
  int fd_ = -1;
  bool writers_ = false;
  // Set for a byte locked on a file that stays open: that byte is unlocked.
  off_t heldByte_ = -1;
  // The folder itself, locked beside the lock file's byte; -1 when not.
  int folderFd_ = -1;
};

// The writer's lock file was removed or replaced while the writer ran: its
// lock keeps no other writer out any longer, and another may have written
// the diary meanwhile. Nothing more is saved; the process ends without
// writing (exit code 75, as for a diary open elsewhere).
class DiaryLockLost : public std::runtime_error {
 public:
  explicit DiaryLockLost(std::filesystem::path lockFile)
      : std::runtime_error("the diary's lock file " + lockFile.string() +
                           " was removed or replaced"),
        lockFile_(std::move(lockFile)) {}
  const std::filesystem::path& lockFile() const { return lockFile_; }
  // "the diary's lock file DIR/SPOKEPAD.LCK was removed or replaced while
  // RUNNER ran; nothing was saved" (RUNNER: "this import", "the program").
  std::string Line(std::string_view runner) const;

 private:
  std::filesystem::path lockFile_;
};

struct WriterLockAttempt {
  enum class Outcome {
    Taken,
    // Another process writes the diary; `holder` is its process id where
    // the lock file tells it, else 0.
    HeldElsewhere,
    // The folder cannot hold a lock file (read-only, or not this user's to
    // change: no save could happen there either), or its file system keeps
    // no locks; `error` says why.
    NoLockFile,
    // The lock file is there but this user may not write it, in a folder
    // where he could otherwise save: the diary is read-only for him, and no
    // writer may run without the lock. `error` says why.
    LockFileNotWritable,
  };
  Outcome outcome = Outcome::NoLockFile;
  FolderLock lock;
  pid_t holder = 0;
  int error = 0;
};

// The writer's lock, taken at once or, with `wait`, once the other writer
// has let go of it.
WriterLockAttempt TakeWriterLock(DataFolder& folder, bool wait);

// The save lock for a writer's save, once no reader is reading, taken on
// the writer's own lock file; DiaryLockLost when the folder's lock file is
// no longer that file. Empty for a process that holds no writer's lock (a
// folder that can hold no lock file, where nothing reads under one either).
FolderLock TakeSaveLock(DataFolder& folder);

// Nothing for a process that holds no writer's lock or whose lock file is
// still the folder's; DiaryLockLost otherwise.
void CheckWriterLockStillHeld(DataFolder& folder);

// The save lock shared, for a reader while it opens the data files, once no
// save is putting its files in place. A reader never creates the lock file:
// empty where there is none (no writer has run there to keep out, which
// StillNoLockFile tells afterwards) or it cannot be locked.
FolderLock TakeReaderLock(DataFolder& folder);

// For a reader that took no lock: true while the folder still holds no lock
// file, so that no writer can have started (and saved) since it looked.
bool StillNoLockFile(DataFolder& folder);

}  // namespace spokepad
