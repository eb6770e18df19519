// The rig's data folder: the real folder on disk, where any one call can be
// made to fail with a chosen errno, or the process killed just before it, and
// where every call is recorded.
#pragma once
#include <filesystem>
#include <map>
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

  int OpenForReading(const std::filesystem::path& path) override;
  int CreateUnique(std::string& pathTemplate) override;
  ssize_t Read(int fd, char* buffer, size_t size) override;
  ssize_t Write(int fd, const char* bytes, size_t size) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int ChangeMode(int fd, mode_t mode) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Link(const std::filesystem::path& existing, const std::filesystem::path& name) override;
  int Remove(const std::filesystem::path& path) override;
  int SyncFolder(const std::filesystem::path& folder) override;
  int Status(const std::filesystem::path& path, struct stat& status, bool followLinks) override;
  int ReadLink(const std::filesystem::path& path, std::string& target) override;
  std::vector<std::string> List(const std::filesystem::path& folder) override;
  int StatusOfOpenFile(int fd, struct stat& status) override;
  int OpenLockFile(const std::filesystem::path& path, bool create) override;
  int LockByte(int fd, short kind, off_t byte, bool wait) override;
  int Truncate(int fd, off_t size) override;
  ssize_t WriteAt(int fd, const char* bytes, size_t size, off_t offset) override;
  ssize_t ReadAt(int fd, char* buffer, size_t size, off_t offset) override;
  int CloseLockFile(int fd) override;

 private:
  // Records the call; false (with errno set) when it is to fail.
  bool Enter(FolderCall call, const std::filesystem::path& path);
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
