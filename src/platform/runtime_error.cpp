#include "platform/runtime_error.h"

#include <cerrno>

namespace spokepad {

int RuntimeErrorForErrno(int err, FileAccess access) {
  switch (err) {
    case ENOENT:
      return rte::kFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return rte::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    // A folder, a FIFO or a device where a data file should be: the PC
    // refused to open such a name as a file with "access denied" too.
    case EISDIR:
    case ENXIO:
    case ENODEV:
      return rte::kAccessDenied;
    // A descriptor that is not open: the PC's "file not open".
    case EBADF:
      return rte::kFileNotOpen;
    default:
      return access == FileAccess::Writing ? rte::kDiskWrite : rte::kDiskRead;
  }
}

void RaiseFailedCall(SystemError error, FileAccess access, std::string_view place) {
  throw RuntimeError(RuntimeErrorForErrno(error.number, access), std::string(place), error.number);
}

}  // namespace spokepad
