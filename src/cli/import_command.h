// spokepad import FILE...: the rides of CSV files and of GPS activity files
// (FIT, GPX, TCX, told apart by their content), of folders and archives of
// them, into the diary as one change. A file with problems is told, with
// its file and line or byte offset, and left out; --strict (and --replace)
// leave everything unchanged then.
#pragma once
#include "activities/import_input.h"
#include "activities/parallel_file_reading.h"
#include "cli/command_line.h"
#include "cli/command_results.h"
#include "platform/data_folder.h"

namespace spokepad {

// `streamedLimit`: the most read from an input that is no regular file (the
// tests give a small one). `workers`: the threads that decode the files, a
// core each by default; the rides and messages are the same for any number.
int RunImportCommand(const CommandLine& line, DataFolder& folder, CommandStreams streams,
                     uint64_t streamedLimit = kMostStreamedBytes, size_t workers = UsableCores());

// import --seasons DIR: the activities of each year into the diary folder
// DIR/YYYY, each folder locked and saved as a plain import saves its one.
int RunSeasonsImport(const CommandLine& line, CommandStreams streams,
                     uint64_t streamedLimit = kMostStreamedBytes, size_t workers = UsableCores());

}  // namespace spokepad
