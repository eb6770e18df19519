// The rig's data folder: the real folder on disk, where any one call can be
// made to fail with a chosen errno, or the process killed just before it, and
// where every call is recorded.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "linux/posix_data_folder.h"

namespace spokepad::test {

enum class FolderCall {
  OpenForReading,
  CreateUnique,
  Read,
  Write,
  Sync,
  Close,
  ChangeMode,
  Rename,
  Link,
  Remove,
  SyncFolder,
  Status,
  ReadLink,
  List,
  StatusOfOpenFile,
  OpenLockFile,
  LockByte,
  Truncate,
  WriteAt,
  ReadAt,
  CloseLockFile,
  RealPath,
  MayChangeEntries,
  LockFolderItself,
  CopyRange,
};
std::string_view NameOf(FolderCall call);
// The calls a save makes to put bytes on disk or change names.
bool IsSaveStep(FolderCall call);

struct RecordedCall {
  FolderCall call;
  // The file or folder it names; for calls on a descriptor, the file that
  // descriptor was opened as. A rename records where the file went.
  std::filesystem::path path;
};

class FaultyDataFolder : public PosixDataFolder {
 public:
  using PosixDataFolder::PosixDataFolder;

  // The `occurrence`-th call of that kind from now on (1: the next one)
  // fails with `err` and does nothing.
  void FailCall(FolderCall call, int occurrence, int err);
  // The process is killed (SIGKILL) just before its `n`-th save step from
  // now on (1: the next one).
  void KillBeforeSaveStep(int n);

  // Every call so far, in order.
  std::vector<RecordedCall> calls;

  SystemResult<int> OpenForReading(const std::filesystem::path& path) override;
  SystemResult<struct stat> StatusOfOpenFile(int fd) override;
  SystemResult<UniqueFile> CreateUnique(const std::string& pathTemplate) override;
  SystemResult<size_t> Read(int fd, char* buffer, size_t size) override;
  SystemResult<size_t> Write(int fd, const char* bytes, size_t size) override;
  SystemResult<size_t> CopyRange(int from, off_t& offset, int to, size_t size) override;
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
  // Records the call; the planned failure when it is to fail.
  std::optional<SystemError> Enter(FolderCall call, const std::filesystem::path& path);
  std::filesystem::path PathOf(int fd) const;

  struct Failure {
    FolderCall call;
    int remaining;
    int err;
  };
  std::vector<Failure> failures_;
  int killCountdown_ = 0;
  std::map<int, std::filesystem::path> openFiles_;
};

}  // namespace spokepad::test
