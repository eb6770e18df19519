// spokepad import FILE...: the rides of CSV files and of GPS activity files
// (FIT, GPX, TCX, told apart by their content) into the diary, all files as
// one change: any problem in any file is told, with its file and line or
// byte offset, and nothing is changed.
#pragma once
#include "cli/command_line.h"
#include "cli/command_results.h"
#include "platform/data_folder.h"

namespace spokepad {

int RunImportCommand(const CommandLine& line, DataFolder& folder, CommandStreams streams);

}  // namespace spokepad
