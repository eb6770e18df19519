// report seasons: one diary folder a season, the seasons side by side. Each
// folder is read as report summary reads its diary, beside any writer.
#pragma once
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_results.h"

namespace spokepad {

struct SeasonFolderPlace {
  std::string name;  // what the table calls the season
  std::filesystem::path path;
};

// The season folders of the command line: DIR's folders by name, or each
// --data-dir in the order given. A season is named by its folder's name where
// that is a year, else by the folder as given (DIR's folders by their names).
// Empty, with `error` set, when DIR cannot be listed.
std::vector<SeasonFolderPlace> SeasonFolderPlaces(const CommandLine& line, std::error_code& error);

int RunSeasonsReport(const CommandLine& line, CommandStreams streams);

}  // namespace spokepad
