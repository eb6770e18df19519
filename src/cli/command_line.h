// The command line: the options of the interactive program and the commands
// that work on a diary without a terminal (export, import, report, chart).
// The words are taken apart by the C library's getopt_long.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rides/display_choice.h"
#include "rides/list_unit.h"

namespace spokepad {

enum class CommandKind {
  Interactive,  // no command: the program in the terminal
  Help,
  Version,
  Export,
  Import,
  ReportText,
  ReportSummary,
  ReportSeasons,
  Chart,
};

struct CommandLine {
  CommandKind kind = CommandKind::Interactive;
  // --data-dir; the current directory when not given.
  std::optional<std::filesystem::path> dataDir;
  // Every --data-dir in order: report seasons takes each as one season.
  std::vector<std::filesystem::path> dataDirs;
  // --units and --dates, over SPOKEPAD_UNITS and SPOKEPAD_DATES: how
  // distances, speeds and dates are shown and read. The files stay as they are.
  DisplayChoice display;
  // export's, chart's and report seasons' --output (export: standard output when not given or "-").
  std::optional<std::filesystem::path> output;
  // import's FILEs, at least one ("-": standard input).
  std::vector<std::string> inputFiles;
  // --time and --bike as typed (UTF-8); none for Year and All Bikes. For
  // import, --bike names the bike of the GPS files' rides.
  std::optional<std::string> time;
  std::optional<std::string> bike;
  // import: the names of the GPS files' rides (UTF-8), none where not given.
  std::optional<std::string> start;
  std::optional<std::string> destination;
  std::optional<std::string> route;
  std::optional<int> year;  // import --year: only the activities of that year
  bool anySport = false;    // import --any-sport
  // import --list-units: the unit of an activity list's distances.
  std::optional<ListUnit> listUnits;
  bool allowDoubles = false;  // import --allow-doubles
  bool replace = false;       // import --replace: the diary becomes the imported rides
  bool allowEmpty = false;    // import --replace --allow-empty: no rides empties the diary
  // import --seasons: each year's rides into the diary folder DIR/YYYY;
  // report seasons DIR: the folder of those season folders.
  std::optional<std::filesystem::path> seasons;
  int chartNumber = 0;  // 1 to 6
  // import's --wait: wait while the diary is open elsewhere instead of
  // giving up at once.
  bool wait = false;
  // import's --strict: any problem in any file imports nothing, instead of
  // leaving out the files with problems.
  bool strict = false;
};

// A command line that cannot be carried out: one line naming what is wrong;
// the caller adds the hint to the usage.
struct UsageError {
  std::string message;
};

// args[0] is the program's name, as in argv. `display` is the choice the
// environment makes, which --units and --dates override.
std::variant<CommandLine, UsageError> ParseCommandLine(const std::vector<std::string>& args,
                                                       DisplayChoice display = {});

// The unit and the date order of their words ("km" or "mi", "md" or "dm");
// none for any other word.
std::optional<DistanceUnit> DistanceUnitOf(std::string_view word);
std::optional<DateOrder> DateOrderOf(std::string_view word);
// The usage errors for a word that is neither, naming where it came from
// ("--units", "SPOKEPAD_UNITS").
UsageError NotAUnit(std::string_view from, std::string_view word);
UsageError NotADateOrder(std::string_view from, std::string_view word);

// The short usage -h prints (several lines, each ended by a line feed).
std::string UsageText();
// The line after a usage error, pointing to the usage instead of repeating
// it: the line that names the error stays in sight.
std::string UsageHint();
// "spokepad VERSION".
std::string VersionText();

}  // namespace spokepad
