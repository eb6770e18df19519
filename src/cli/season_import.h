// A whole history of activities filed by year: each year's rides into the
// diary folder DIR/YYYY (made when missing), so that no diary holds two
// seasons and one command brings them all in.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_results.h"
#include "rides/incoming_ride.h"

namespace spokepad {

// The line that refuses an import of several years into one folder: each
// year with its rides, and how to choose.
std::string SeveralSeasonsLine(const std::map<int, size_t>& ridesByYear);

// Every season folder is locked and planned before any is written, so a
// folder open elsewhere or a list without room changes nothing; then each
// is saved in one replacement of its own, so a kill leaves each folder
// whole, old or new. `incoming` holds activities only (their names as the
// options give them).
int FileIntoSeasons(const CommandLine& line, std::vector<IncomingRide> incoming,
                    CommandStreams streams);

}  // namespace spokepad
