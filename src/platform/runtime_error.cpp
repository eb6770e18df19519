#include "platform/runtime_error.h"

#include <cerrno>

namespace spokepad {

int RuntimeErrorForErrno(int err, bool writing) {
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
    default:
      return writing ? rte::kDiskWrite : rte::kDiskRead;
  }
}

}  // namespace spokepad
