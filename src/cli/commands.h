// The commands that work on a diary without a terminal. Each gives its exit
// code; a data file that cannot be read raises the run-time error, which
// the caller turns into its message and code.
#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

#include "cli/command_line.h"
#include "cli/command_results.h"
#include "cli/filled_buffers.h"
#include "platform/data_folder.h"

namespace spokepad {

int RunExport(const CommandLine& line, DataFolder& folder, CommandStreams streams);
int RunImport(const CommandLine& line, DataFolder& folder, CommandStreams streams);
int RunTextReport(const CommandLine& line, DataFolder& folder, CommandStreams streams);
int RunSummaryReport(const CommandLine& line, DataFolder& folder, CommandStreams streams);
int RunChart(const CommandLine& line, DataFolder& folder, CommandStreams streams);

// Writes bytes to a file, replacing it only once they are all on disk (a
// flushed file beside it renamed over it), so that after any failure the old
// file is whole; a name that is no file (a pipe, a terminal, a device) takes
// them straight. Gives the exit code, with a line on the error stream, the
// system's reason in it, when they cannot be written.
int WriteOutputFile(const std::filesystem::path& path, std::string_view bytes,
                    CommandStreams streams);
// The same for an output made while it is written: `make` hands the bytes to
// the writer it is given a filled buffer at a time, so that they are never
// held whole. It is called once, after the file is begun.
int WriteOutputFile(const std::filesystem::path& path,
                    const std::function<void(FilledBuffers&)>& make, CommandStreams streams);

}  // namespace spokepad
