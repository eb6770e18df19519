// A folder of its own for a benchmark's files, under the temporary folder
// and named for the process, removed when it is done.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace spokepad {

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& kind = "import")
      : path_(std::filesystem::temp_directory_path() /
              ("spokepad-" + kind + "-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace spokepad
