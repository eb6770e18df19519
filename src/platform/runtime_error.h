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
  RuntimeError(int code, std::string place, int systemError = 0)
      : std::runtime_error("Runtime error " + std::to_string(code) + " at " + place),
        code_(code),
        place_(std::move(place)),
        systemError_(systemError) {}
  int code() const { return code_; }
  const std::string& place() const { return place_; }
  // The errno of the failed system call, where one failed (else 0).
  int systemError() const { return systemError_; }

 private:
  int code_;
  std::string place_;
  int systemError_;
};

// A data file that is not what its name says (a folder, a FIFO, a device,
// a link that leads nowhere it can be read, a file larger than any the
// program writes), or a journal the program will not act on. In the
// terminal program it is the run-time error `code`; the commands, and the
// checks made before the terminal is taken, tell the file and the reason
// and end with exit code 1.
class DataFileError : public RuntimeError {
 public:
  DataFileError(int code, std::string file, std::string reason)
      : RuntimeError(code, file), file_(std::move(file)), reason_(std::move(reason)) {}
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }
  // "FILE: REASON".
  std::string Line() const { return file_ + ": " + reason_; }

 private:
  std::string file_;
  std::string reason_;
};

// Unwinds to main, which restores the terminal, reports and exits with `code`.
[[noreturn]] inline void RaiseRuntimeError(int code, std::string_view place) {
  throw RuntimeError(code, std::string(place));
}

// The run-time error number for a failed system call's errno.
int RuntimeErrorForErrno(int err, bool writing);

}  // namespace spokepad
