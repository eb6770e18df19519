// The data folder on disk: each call goes straight to the system.
#pragma once
#include "platform/data_folder.h"

namespace spokepad {

class PosixDataFolder : public DataFolder {
 public:
  using DataFolder::DataFolder;

  int OpenForReading(const std::filesystem::path& path) override;
  int StatusOfOpenFile(int fd, struct stat& status) override;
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
  int OpenLockFile(const std::filesystem::path& path, bool create) override;
  int LockByte(int fd, short kind, off_t byte, bool wait) override;
  int Truncate(int fd, off_t size) override;
  ssize_t WriteAt(int fd, const char* bytes, size_t size, off_t offset) override;
  ssize_t ReadAt(int fd, char* buffer, size_t size, off_t offset) override;
  int CloseLockFile(int fd) override;
};

}  // namespace spokepad
