// The run-time error: an unguarded file or device operation that fails ends the
// program with "Runtime error N at P" on standard error and exit code N.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace spokepad {

// Pascal run-time error numbers used by the program.
namespace rte {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskRead = 100;
inline constexpr int kDiskWrite = 101;
inline constexpr int kFileNotOpen = 103;
}  // namespace rte

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, std::string place)
      : std::runtime_error("Runtime error " + std::to_string(code) + " at " + place),
        code_(code),
        place_(std::move(place)) {}
  int code() const { return code_; }
  const std::string& place() const { return place_; }

 private:
  int code_;
  std::string place_;
};

// Unwinds to main, which restores the terminal, reports and exits with `code`.
[[noreturn]] inline void RaiseRuntimeError(int code, std::string_view place) {
  throw RuntimeError(code, std::string(place));
}

// The run-time error number for a failed system call's errno.
int RuntimeErrorForErrno(int err, bool writing);

}  // namespace spokepad
