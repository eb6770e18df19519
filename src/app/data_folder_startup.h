// What start-up does to the data folder before any data file is read.
#pragma once
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace spokepad {

// The data files the program rewrites (one spelling each; names are matched
// without regard to case).
std::vector<std::string> RewrittenDataFileNames();

// A replacement of several files that a kill or a failure left half done is
// completed or undone, then the new files that killed saves left behind are
// removed. A step that fails is the run-time error its errno maps to.
void RecoverDataFolder(DataFolder& folder);

}  // namespace spokepad
