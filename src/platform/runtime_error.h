// The run-time error: an unguarded file or device operation that fails ends the
// program with "Runtime error N at P" on standard error and exit code N.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/system_result.h"

namespace spokepad {

// The run-time error numbers the program shows, as it always has.
namespace rte {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskRead = 100;
inline constexpr int kDiskWrite = 101;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kDeviceWriteFault = 160;
inline constexpr int kDeviceReadFault = 161;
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

// A device of the machine that stopped working under the program: the
// terminal lost, a picture that cannot be made or sent. It is the run-time
// error of the PC's device faults, 160 for output and 161 for input, whose
// place says what failed and why ("Runtime error 161 at the terminal:
// reading a key keeps failing"), so that the user is told more than that the
// program failed. A fault of the program itself is no DeviceFailure.
class DeviceFailure : public RuntimeError {
 public:
  DeviceFailure(int code, std::string_view device, std::string_view reason)
      : RuntimeError(code, std::string(device) + ": " + std::string(reason)) {}
};

// Unwinds to main, which restores the terminal, reports and exits with `code`.
[[noreturn]] inline void RaiseRuntimeError(int code, std::string_view place) {
  throw RuntimeError(code, std::string(place));
}

// Whether a failed call was reading the diary or writing it: an errno
// without a number of its own is a disk read error (100) on the one side and
// a disk write error (101) on the other.
enum class FileAccess { Reading, Writing };

// The run-time error number for a failed system call's errno.
int RuntimeErrorForErrno(int err, FileAccess access);

// The one place where a failed call on the data folder, which the code below
// the screens hands up as a SystemError, becomes the program's run-time
// error: "Runtime error N at PLACE", N from RuntimeErrorForErrno (the
// numbers the user has always seen), with the errno kept for whoever tells
// the failure in words (the commands, the --output writer).
[[noreturn]] void RaiseFailedCall(SystemError error, FileAccess access, std::string_view place);

// The value of `result`, or the run-time error its failure is.
template <typename T>
T ValueOrRaise(SystemResult<T> result, FileAccess access, std::string_view place) {
  if (!result) RaiseFailedCall(result.error(), access, place);
  return std::move(result).value();
}
inline void CheckOrRaise(const SystemStatus& status, FileAccess access, std::string_view place) {
  if (!status) RaiseFailedCall(status.error(), access, place);
}

}  // namespace spokepad
