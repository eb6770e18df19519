// The data folder on disk: each call goes straight to the system.
#pragma once
#include "platform/data_folder.h"

namespace spokepad {

// Adds no data to the base class and takes over its constructors. To replace a file so that it
// survives a crash, the order is CreateUnique, Write until all bytes are taken, Sync, Close,
// Rename, then SyncFolder: a rename that reached the disk before the bytes could leave a cut file
// under the final name.
class PosixDataFolder : public DataFolder {
 public:
  using DataFolder::DataFolder;

  SystemResult<int> OpenForReading(const std::filesystem::path& path) override;
  SystemResult<struct stat> StatusOfOpenFile(int fd) override;
  SystemResult<UniqueFile> CreateUnique(const std::string& pathTemplate) override;
  SystemResult<size_t> Read(int fd, char* buffer, size_t size) override;
  SystemResult<size_t> Write(int fd, const char* bytes, size_t size) override;
  SystemStatus Sync(int fd) override;
  // Neither waits for the disk nor makes anything durable; Sync is still needed.
  void StartWriteBack(int fd, off_t offset, off_t length) override;
  SystemResult<size_t> CopyRange(int from, off_t& offset, int to, size_t size) override;
  SystemStatus Close(int fd) override;
  SystemStatus ChangeMode(int fd, mode_t mode) override;
  SystemStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  // Fails with EEXIST when `name` is taken, where Rename would replace it.
  SystemStatus Link(const std::filesystem::path& existing,
                    const std::filesystem::path& name) override;
  SystemStatus Remove(const std::filesystem::path& path) override;
  SystemStatus SyncFolder(const std::filesystem::path& folder) override;
  // Without followLinks a symbolic link is described itself, even one whose target is missing.
  SystemResult<struct stat> Status(const std::filesystem::path& path, bool followLinks) override;
  SystemResult<std::string> ReadLink(const std::filesystem::path& path) override;
  SystemResult<std::filesystem::path> RealPath(const std::filesystem::path& path) override;
  SystemStatus MayChangeEntries(const std::filesystem::path& folder) override;
  SystemResult<std::vector<std::string>> List(const std::filesystem::path& folder) override;
  SystemResult<int> OpenLockFile(const std::filesystem::path& path, bool forWriter) override;
  // Without `wait`, a byte locked in conflict by another holder gives EAGAIN at once.
  SystemStatus LockByte(int fd, short kind, off_t byte, bool wait) override;
  SystemStatus Truncate(int fd, off_t size) override;
  SystemResult<size_t> WriteAt(int fd, const char* bytes, size_t size, off_t offset) override;
  SystemResult<size_t> ReadAt(int fd, char* buffer, size_t size, off_t offset) override;
  SystemStatus CloseLockFile(int fd) override;
  SystemResult<int> LockFolderItself(bool wait) override;
};

}  // namespace spokepad
