// The diary as one moment saw it, for the commands that only read it beside
// a writer: every data file is opened at once, under the shared save lock,
// so that no save of several files is seen half done and a save waits for
// the reader no longer than the opening takes. An open file stays the file
// it was when a save renames a new one over its name, so the snapshot holds
// the open files, not copies of their bytes. A save that a kill left half
// done is seen as the writer's next start will leave it, without touching it
// (only the writer finishes it). The snapshot is a data folder of its own, so
// the reports read it as they read the real folder; anything that would
// write is refused with EROFS.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace spokepad {

struct SnapshotFile {
  std::string name;  // one spelling; the file of any letter case is read
  uint64_t maxSize;  // as for ReadWholeFile
  bool rewritten;    // a file saves replace, which a journal may name
};

class DiarySnapshot : public DataFolder {
 public:
  // Opens `files` in `folder`, which must outlive the snapshot. A data file
  // that is no regular file or is too large, or a journal that cannot be
  // trusted, is a DataFileError; a file that may not be read stays one that
  // cannot be opened.
  static std::unique_ptr<DiarySnapshot> Take(DataFolder& folder,
                                             const std::vector<SnapshotFile>& files);
  ~DiarySnapshot() override;

  SystemResult<int> OpenForReading(const std::filesystem::path& path) override;
  SystemResult<struct stat> StatusOfOpenFile(int fd) override;
  SystemResult<UniqueFile> CreateUnique(const std::string& pathTemplate) override;
  SystemResult<size_t> Read(int fd, char* buffer, size_t size) override;
  SystemResult<size_t> Write(int fd, const char* bytes, size_t size) override;
  SystemStatus Sync(int fd) override;
  SystemStatus Close(int fd) override;
  SystemStatus ChangeMode(int fd, mode_t mode) override;
  SystemStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  SystemStatus Link(const std::filesystem::path& existing,
                    const std::filesystem::path& name) override;
  SystemStatus Remove(const std::filesystem::path& path) override;
  SystemStatus SyncFolder(const std::filesystem::path& folder) override;
  SystemResult<struct stat> Status(const std::filesystem::path& path, bool followLinks) override;
  SystemResult<std::string> ReadLink(const std::filesystem::path& path) override;
  SystemResult<std::filesystem::path> RealPath(const std::filesystem::path& path) override;
  SystemStatus MayChangeEntries(const std::filesystem::path& folder) override;
  SystemResult<std::vector<std::string>> List(const std::filesystem::path& folder) override;
  SystemResult<int> OpenLockFile(const std::filesystem::path& path, bool forWriter) override;
  SystemStatus LockByte(int fd, short kind, off_t byte, bool wait) override;
  SystemStatus Truncate(int fd, off_t size) override;
  SystemResult<size_t> WriteAt(int fd, const char* bytes, size_t size, off_t offset) override;
  SystemResult<size_t> ReadAt(int fd, char* buffer, size_t size, off_t offset) override;
  SystemStatus CloseLockFile(int fd) override;
  SystemResult<int> LockFolderItself(bool wait) override;

 private:
  explicit DiarySnapshot(DataFolder& real) : DataFolder(real.path()), real_(real) {}
  // Every file opened, as Take does under the lock.
  static std::unique_ptr<DiarySnapshot> OpenAll(DataFolder& folder,
                                                const std::vector<SnapshotFile>& files);
  struct File {
    mode_t mode = 0;  // the permission bits
    int fd = -1;      // open in the real folder; -1: it could not be opened
    uint64_t size = 0;
    SystemError openFailure;  // why it could not be opened, told to its readers
  };
  // The file opened in the real folder (or found unreadable).
  File Open(const std::filesystem::path& path, uint64_t maxSize);
  void Drop(const std::string& name);
  struct OpenFile {
    const File* file;
    size_t offset = 0;
  };
  // True for the snapshot's own folder, however its path is spelt.
  bool IsTheFolder(const std::filesystem::path& folder) const;
  // The file at `path` when it is one of the snapshot's, else null.
  const File* Find(const std::filesystem::path& path) const;

  DataFolder& real_;
  std::map<std::string, File> files_;  // by their names in the folder
  std::map<int, OpenFile> open_;
  int nextFd_ = 1 << 20;
};

}  // namespace spokepad
