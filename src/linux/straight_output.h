// An output that is no file of its own (a terminal, a pipe, a device such as
// /dev/null, /dev/stdout, the /dev/fd/N of a process substitution): there is
// no folder beside it to hold a new version and nothing to rename over it,
// so it is opened as it is and the bytes are written into it.
#pragma once
#include <filesystem>
#include <string_view>

#include "platform/system_result.h"

namespace spokepad {

// Opens `path` for writing without creating or truncating anything, writes
// every byte and closes it; the errno of the first call that failed (ENOSPC
// for /dev/full). A name that turns out to be a regular file or a folder
// once it is open is left untouched (EEXIST): those are written through a
// new file and a rename.
SystemStatus WriteStraightThrough(const std::filesystem::path& path, std::string_view bytes);

}  // namespace spokepad
