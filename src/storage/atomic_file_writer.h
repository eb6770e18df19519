// Rewriting a data file so that a failure or a kill at any moment leaves
// either the old file or the new one whole: the new version is written
// beside the old, flushed to disk and renamed over it.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/data_folder.h"
#include "storage/data_file_links.h"

namespace spokepad {

// Why a new file could not be begun: the system refused it (`error`), or the
// file is a link that leads out of the data folder (`linkOutside`, with
// `error` EXDEV for whoever only tells an errno), which nothing is written
// through.
struct BeginFailure {
  SystemError error;
  std::optional<LinkOutsideFolder> linkOutside;
};

// Where the file that is replaced may be once its links are followed.
enum class LinkReach {
  // A data file: directly in the data folder, or nothing is written.
  kDataFolderOnly,
  // A file the user named himself (the commands' --output), which may be
  // anywhere its links lead.
  kAnywhere,
};

// Writes a new version of a file beside it and renames it over the old one.
// Until Commit the old file is untouched. Every step answers with the errno
// of the call that failed; a step that fails after Begin removes the new
// file. The rename is the point of no return: a folder flush that fails
// after it is noted as the folder's late failure, and the save counts as
// done.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;

  // Fails when the new file cannot be created: its folder refuses a new
  // file, or the existing file is read-only (EACCES) or is no regular file
  // (EISDIR for a folder, EACCES for anything else). This is the failure the
  // user can mend (the problem box's "disk write protected"); what fails
  // later is a failed write. A symbolic link is followed: the file it points
  // at is the one replaced, and the link stays; but a data file whose links
  // lead out of the data folder is refused before anything is created. In a
  // folder whose writer's lock this process holds, a lock file that was
  // removed or replaced meanwhile stops it (DiaryLockLost, folder_lock.h).
  Result<void, BeginFailure> Begin(DataFolder& folder, const std::filesystem::path& target,
                                   LinkReach reach = LinkReach::kDataFolderOnly);
  // Appends bytes.
  SystemStatus Write(std::string_view bytes);
  // Appends `size` bytes of the file open as `source`, from `offset` on,
  // copied by the kernel where the folder can (so a large file's unchanged
  // bytes never pass through the program), else read and written here. A
  // source that ends before them is a failed read (EIO).
  SystemStatus Copy(int source, off_t offset, size_t size);
  // Starts every byte written so far on its way to disk now, not only every
  // few MiB: a writer on a thread of its own calls it after each of its
  // buffers, so that the closing fsync finds little more than the last one
  // left. Only a hint, as the write-back every few MiB is.
  void StartWriteBackOfAllWritten();
  // Gives the new file the old one's permission bits, flushes it to disk and
  // closes it; it does not replace the old one yet.
  SystemStatus Finish();
  // Finishes if needed and puts the new file in place of the old one, under
  // the save lock (a lock file removed or replaced meanwhile is
  // DiaryLockLost, and the old file stays).
  SystemStatus Commit();
  // Drops the new file; the old one stays.
  void Abandon();
  // Hands the finished new file over to the caller, who renames or removes it.
  void Release();

  // The file that is replaced: the end of any symbolic links.
  const std::filesystem::path& target() const { return target_; }
  // The new file beside it.
  const std::filesystem::path& temp() const { return temp_; }

 private:
  // Abandons the new file and hands `error` on.
  SystemError Failed(SystemError error);
  // Copy's way where the kernel cannot copy: through a buffer.
  SystemStatus CopyThroughBuffer(int source, off_t offset, size_t size);
  // Starts the bytes written so far on their way to disk every few MiB.
  void StartWriteBackEveryFewMiB();
  DataFolder* folder_ = nullptr;
  int fd_ = -1;
  bool ownsTemp_ = false;
  bool finished_ = false;
  mode_t mode_ = 0;
  // The bytes written, and how many of them have been started on their way
  // to disk (see Write).
  off_t written_ = 0;
  off_t writeBackStarted_ = 0;
  std::filesystem::path target_;
  std::filesystem::path temp_;
};

// For a program that cannot go on without the file: writes `bytes` as the
// whole new file begun in `file` and puts it in place; a failure is the
// run-time error its errno maps to (101 for a failed write).
void WriteAndCommitOrRaise(AtomicFileWriter& file, std::string_view bytes);

}  // namespace spokepad
