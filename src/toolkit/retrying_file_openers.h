// The toolkit's way to the data files: whether one is there, and the openers
// that keep showing the problem box, asking the user to fix the problem,
// until the file opens.
#pragma once
#include <string_view>

#include "storage/data_files.h"
#include "storage/file_replacement.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

// True when an ordinary file of that name (any letter case) is in the data folder.
bool FileExists(const ToolkitContext& ctx, std::string_view name);

// Begins the new version of a data file in `file`, with the caller's problem
// box while it cannot be created; a data file that is a link out of the data
// folder gets the same box with a line that says so. Returns once it is begun.
void BeginDataFile(ToolkitContext& ctx, AtomicFileWriter& file, std::string_view name,
                   std::string_view problemText);

// Returns only with the file open for reading at its start.
void OpenTextForReading(ToolkitContext& ctx, TextReader& file, std::string_view name);

// Returns only with a new, empty version of the file open for writing; it
// replaces the old file when the caller commits it (file.Commit()).
void OpenTextForWriting(ToolkitContext& ctx, AtomicFileWriter& file, std::string_view name);

// Adds a new version of a data file to a replacement of several files, with
// the problem box of OpenTextForWriting while it cannot be created (or is a
// link out of the data folder). The file changes only when the replacement
// commits.
void AddTextFile(ToolkitContext& ctx, FileReplacement& replacement, std::string_view name,
                 std::string_view bytes);
// The same for any data file, with its own problem text. A write that fails
// once the new file is there is the run-time error its errno maps to.
void AddDataFile(ToolkitContext& ctx, FileReplacement& replacement, std::string_view name,
                 std::string_view bytes, std::string_view problemText);

}  // namespace spokepad
