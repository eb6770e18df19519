// An output that is no file of its own (a terminal, a pipe, a device such as
// /dev/null, /dev/stdout, the /dev/fd/N of a process substitution): there is
// no folder beside it to hold a new version and nothing to rename over it,
// so it is opened as it is and the bytes are written into it.
#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/system_result.h"

namespace spokepad {

// Opens `path` for writing without creating or truncating anything, writes
// every byte and closes it; the errno of the first call that failed (ENOSPC
// for /dev/full). A name that turns out to be a regular file or a folder
// once it is open is left untouched (EEXIST): those are written through a
// new file and a rename.
SystemStatus WriteStraightThrough(const std::filesystem::path& path, std::string_view bytes);

// Takes one piece of the output, in order.
using PieceWriter = std::function<void(std::string_view)>;
// Makes the whole output, handing it to the writer it is given a piece at a
// time, so that a long output is never held whole.
using OutputMaker = std::function<void(const PieceWriter&)>;

// The same for an output made while it is written: `make` is called once the
// stream is open (never when it is refused), and the pieces after a failed
// write are dropped.
SystemStatus WriteStraightThrough(const std::filesystem::path& path, const OutputMaker& make);

}  // namespace spokepad
