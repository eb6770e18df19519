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
//   so that no reader sees half of a save of several files.
//
// The locks belong to the open file (open file description locks), so a
// process that ends in any way, a kill included, lets go of them and none is
// ever left behind. The file itself stays; it holds the process id of the
// writer, for the message that tells a second writer who has the diary.
#pragma once
#include <sys/types.h>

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
  ~FolderLock() { Release(); }
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Holds() const { return fd_ >= 0; }
  // For the writer's lock: its note in the lock file is emptied as the lock
  // is let go, so that the file keeps no stale process id.
  void ClearNoteOnRelease() { clearNote_ = true; }
  void Release();

 private:
  DataFolder* folder_ = nullptr;
  int fd_ = -1;
  bool clearNote_ = false;
};

struct WriterLockAttempt {
  enum class Outcome {
    Taken,
    // Another process writes the diary; `holder` is its process id where
    // the lock file tells it, else 0.
    HeldElsewhere,
    // The folder cannot hold a lock file (read-only); `error` says why.
    NoLockFile,
  };
  Outcome outcome = Outcome::NoLockFile;
  FolderLock lock;
  pid_t holder = 0;
  int error = 0;
};

// The writer's lock, taken at once or, with `wait`, once the other writer
// has let go of it.
WriterLockAttempt TakeWriterLock(DataFolder& folder, bool wait);

// The save lock for a writer's save, once no reader is reading; empty where
// there is no lock file (nothing then reads beside this process).
FolderLock TakeSaveLock(DataFolder& folder);

// The save lock shared, for a reader while it opens the data files, once no
// save is putting its files in place; empty where the folder can hold no
// lock file.
FolderLock TakeReaderLock(DataFolder& folder);

}  // namespace spokepad
