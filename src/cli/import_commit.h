// An import's one save: the grown lists and the ride file of one diary
// folder replace their old files all at once or not at all.
#pragma once
#include <cstddef>
#include <string>

#include "cli/command_results.h"
#include "platform/data_folder.h"
#include "rides/import_names.h"
#include "rides/imported_rides.h"
#include "rides/ride_table.h"

namespace spokepad {

// The rides never name names their lists lack. False (and a line said)
// when a new file cannot be written; nothing is changed then.
bool CommitImport(DataFolder& folder, const ImportLists& lists, const RideTable& rides,
                  CommandStreams streams);

// The same save where the rides are only added to a diary in date order:
// the new ride file is the old one's bytes, open as `presentFd` (-1
// without a ride file) and holding `presentRides` rides, copied by the
// kernel, with the added rides' records put in where they go.
bool CommitAddedRides(DataFolder& folder, const ImportLists& lists, int presentFd,
                      size_t presentRides, const AddedRides& added, CommandStreams streams);

// What an import says at its end: "12 rides imported, 3 already in the
// diary".
std::string ImportSummary(size_t added, size_t doubles);

}  // namespace spokepad
