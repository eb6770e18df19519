// The commands that work on a diary without a terminal. Each gives its exit
// code; a data file that cannot be read raises the run-time error, which
// the caller turns into its message and code.
#pragma once
#include <filesystem>

#include "cli/command_line.h"
#include "cli/run_command_line.h"
#include "platform/data_folder.h"

namespace spokepad {

int RunExport(const CommandLine& line, DataFolder& folder, CommandStreams streams);
int RunImport(const CommandLine& line, DataFolder& folder, CommandStreams streams);
int RunTextReport(const CommandLine& line, DataFolder& folder, CommandStreams streams);
int RunSummaryReport(const CommandLine& line, DataFolder& folder, CommandStreams streams);
int RunChart(const CommandLine& line, DataFolder& folder, CommandStreams streams);

// Writes bytes to a file, replacing it; false (with errno's reason in
// `failure`) when it cannot.
bool WriteOutputFile(const std::filesystem::path& path, std::string_view bytes,
                     std::string& failure);

}  // namespace spokepad
