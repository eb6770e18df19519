// The data folder on disk: each call goes straight to the system.
#pragma once
#include "platform/data_folder.h"

namespace spokepad {

// Keeps no state of its own beyond the base class. Results are the system's own: a descriptor, a
// byte count or 0, and -1 on failure, when errno must be read before another call changes it.
// Whoever gets a descriptor from OpenForReading or CreateUnique has to hand it to Close. ReadLink
// sets target only when it succeeds.
class PosixDataFolder : public DataFolder {
 public:
  using DataFolder::DataFolder;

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
};

}  // namespace spokepad
