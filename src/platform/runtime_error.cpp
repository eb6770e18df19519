#include "platform/runtime_error.h"

#include <cerrno>

namespace spokepad {

int RuntimeErrorForErrno(int err, bool writing) {
  switch (err) {
    case ENOENT:
      return rte::kFileNotFound;
    case ENOTDIR:
      return rte::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return rte::kAccessDenied;
    default:
      return writing ? rte::kDiskWrite : rte::kDiskRead;
  }
}

}  // namespace spokepad
