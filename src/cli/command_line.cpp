/*
 * Turns the program's words into a CommandLine, or into the one UsageError that ends the parse.
 * ParseCommandLine lets getopt_long take the options and notes those tied to certain commands;
 * ReadPositionals then finds the command in the words left over, Accepts holds the noted options
 * against it, and WithOptionsTogether checks the combinations. The order matters because an option
 * may stand before its command, so whether it fits is known only after the whole scan. The
 * remaining functions translate the unit and date words and supply the usage texts.
 */
#include "cli/command_line.h"

#include <getopt.h>

#include <charconv>
#include <string_view>

#include "build_config.h"
#include "cli/output_name.h"
#include "cli/seasons_output.h"
#include "platform/shown_text.h"

namespace spokepad {

namespace {

// The codes getopt_long returns. An option with a short form carries its letter, so -h and --help
// reach the same case; the others start at 256, above every character, and cannot be mistaken for
// a letter or for getopt's own ':' and '?'.
enum OptionCode : int {
  kHelp = 'h',
  kVersionOption = 'V',
  kDataDir = 256,
  kOutput,
  kTime,
  kBike,
  kStart,
  kDestination,
  kRoute,
  kYear,
  kAnySport,
  kListUnits,
  kAllowDoubles,
  kReplace,
  kAllowEmpty,
  kWait,
  kSeasons,
  kStrict,
  kUnits,
  kDates,
};

// With a null flag, getopt_long returns the fourth field of the matching entry. The entry of zeros
// ends the table and must stay last. OptionName reads the same table backwards, from code to name.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersionOption},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"output", required_argument, nullptr, kOutput},
    {"time", required_argument, nullptr, kTime},
    {"bike", required_argument, nullptr, kBike},
    {"start", required_argument, nullptr, kStart},
    {"destination", required_argument, nullptr, kDestination},
    {"route", required_argument, nullptr, kRoute},
    {"year", required_argument, nullptr, kYear},
    {"any-sport", no_argument, nullptr, kAnySport},
    {"list-units", required_argument, nullptr, kListUnits},
    {"allow-doubles", no_argument, nullptr, kAllowDoubles},
    {"replace", no_argument, nullptr, kReplace},
    {"allow-empty", no_argument, nullptr, kAllowEmpty},
    {"wait", no_argument, nullptr, kWait},
    {"seasons", required_argument, nullptr, kSeasons},
    {"strict", no_argument, nullptr, kStrict},
    {"units", required_argument, nullptr, kUnits},
    {"dates", required_argument, nullptr, kDates},
    {nullptr, 0, nullptr, 0},
};

// The command words as typed, for the messages.
std::string CommandName(CommandKind kind) {
  switch (kind) {
    case CommandKind::Export:
      return "export";
    case CommandKind::Import:
      return "import";
    case CommandKind::ReportText:
      return "report text";
    case CommandKind::ReportSummary:
      return "report summary";
    case CommandKind::ReportSeasons:
      return "report seasons";
    case CommandKind::Chart:
      return "chart";
    default:
      // Reached for the interactive program: "spokepad --time Jan" is told that --time does not go
      // with it. Help and version leave the parse before a name is needed.
      return "the interactive program";
  }
}

// The options each command takes besides --data-dir.
bool Accepts(CommandKind kind, int code) {
  // A code without a case here is accepted by every command, so a new option that belongs to only
  // some of them needs a case as well as an entry in `given`.
  switch (code) {
    case kOutput:
      return kind == CommandKind::Export || kind == CommandKind::Chart ||
             kind == CommandKind::ReportText || kind == CommandKind::ReportSummary ||
             kind == CommandKind::ReportSeasons;
    case kTime:
      return kind == CommandKind::ReportText || kind == CommandKind::ReportSummary ||
             kind == CommandKind::Chart;
    case kBike:
      return kind == CommandKind::ReportText || kind == CommandKind::Chart ||
             kind == CommandKind::Import;
    case kStart:
    case kDestination:
    case kRoute:
    case kYear:
    case kAnySport:
    case kListUnits:
    case kAllowDoubles:
    case kReplace:
    case kAllowEmpty:
    case kWait:
    case kSeasons:
    case kStrict:
      return kind == CommandKind::Import;
    default:
      return true;
  }
}

// The code must be one of OptionCode: 0 belongs to the closing entry of the table, which has no
// name.
std::string OptionName(int code) {
  for (const option& o : kLongOptions) {
    if (o.val == code) return std::string("--") + o.name;
  }
  return "?";
}

// The option getopt_long stopped at, as the user wrote it (a long option
// without any "=value").
std::string OffendingOption(const std::vector<char*>& argv, int index, int shortOption) {
  // `index` is getopt's optind, which has already moved past a long option, so the word before it
  // is the one to name.
  if (index > 0 && index <= static_cast<int>(argv.size()) && argv[index - 1] != nullptr) {
    std::string word = argv[index - 1];
    // "--colour=red" gives "--colour"; without a '=' find returns npos and substr keeps the whole
    // word.
    if (word.rfind("--", 0) == 0) return word.substr(0, word.find('='));
  }
  // For a long option that lacks its argument optopt holds the option's code, 256 or more here, so
  // the range check keeps such codes from being cut down to a character.
  if (shortOption > 0 && shortOption < 128)
    return std::string("-") + static_cast<char>(shortOption);
  return "?";
}

// Reads the words left once the options are taken out, the command first. `wanted` is how many of
// them the command uses; the first word beyond that is the error. For "export rides.csv" it is 1,
// so words[1] is named as unexpected.
std::variant<CommandLine, UsageError> ReadPositionals(CommandLine line,
                                                      const std::vector<std::string>& words) {
  // No words at all leaves the kind at its default, the interactive program.
  if (words.empty()) return line;
  const std::string& command = words[0];
  size_t wanted = 1;
  if (command == "export") {
    line.kind = CommandKind::Export;
  } else if (command == "import") {
    line.kind = CommandKind::Import;
    if (words.size() < 2) return UsageError{"import needs a FILE (- for standard input)"};
    line.inputFiles.assign(words.begin() + 1, words.end());
    // Every further word is an input file, so the check for extra words below can never fail for
    // import.
    wanted = words.size();
  } else if (command == "report") {
    if (words.size() < 2) return UsageError{"report needs 'text', 'summary' or 'seasons'"};
    wanted = 2;
    if (words[1] == "text") {
      line.kind = CommandKind::ReportText;
    } else if (words[1] == "summary") {
      line.kind = CommandKind::ReportSummary;
    } else if (words[1] == "seasons") {
      line.kind = CommandKind::ReportSeasons;
      if (words.size() > 2) {
        // The same field holds import's --seasons. The two cannot mix, as Accepts turns that
        // option away for report seasons.
        line.seasons = std::filesystem::path(words[2]);
        wanted = 3;
      }
    } else {
      return UsageError{"unknown report " + QuotedText(words[1]) + " (text, summary or seasons)"};
    }
  } else if (command == "chart") {
    if (words.size() < 2) return UsageError{"chart needs its number, 1 to 6"};
    const std::string& number = words[1];
    int n = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    // from_chars stops at the first character that is no digit, so comparing `end` with the end of
    // the word refuses "3x", which would otherwise count as 3. An empty word or "x" fails with an
    // error.
    if (error != std::errc{} || end != number.data() + number.size() || n < 1 || n > 6) {
      return UsageError{"chart number " + QuotedText(number) + " is not 1 to 6"};
    }
    line.kind = CommandKind::Chart;
    line.chartNumber = n;
    wanted = 2;
  } else {
    return UsageError{"unknown command " + QuotedText(command)};
  }
  if (words.size() > wanted) {
    return UsageError{"unexpected argument " + QuotedText(words[wanted]) + " after " +
                      CommandName(line.kind)};
  }
  return line;
}

// The year of --year: four digits, 1970 or later.
std::optional<int> YearOf(std::string_view text) {
  // All four characters must be used up: "2024" gives 2024, "20a4" stops at the letter, and "-197"
  // parses but falls below 1970.
  int year = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (text.size() != 4 || error != std::errc{} || end != text.data() + text.size() || year < 1970)
    return std::nullopt;
  return year;
}

// The unit of --list-units: the two words a distance of a list is in.
std::optional<ListUnit> ListUnitOf(std::string_view text) {
  if (text == "km") return ListUnit::Kilometres;
  if (text == "mi") return ListUnit::Miles;
  return std::nullopt;
}

// The seasons of report seasons: the folders of DIR, or each --data-dir,
// never both (which would be two answers to one question).
std::optional<std::string> SeasonsFoldersProblem(const CommandLine& line) {
  if (line.kind != CommandKind::ReportSeasons) return std::nullopt;
  if (line.seasons && !line.dataDirs.empty())
    return "report seasons takes DIR or its folders as --data-dir, not both";
  // No default folder steps in here: at least one must be named, either way.
  if (!line.seasons && line.dataDirs.empty())
    return "report seasons needs DIR (one diary folder a year) or the folders as --data-dir";
  return std::nullopt;
}

// The checks of options that only make sense with others, and the output
// "-" of export made standard output.
std::variant<CommandLine, UsageError> WithOptionsTogether(CommandLine line) {
  // Emptying on purpose is a way of replacing; alone it would say nothing.
  if (line.allowEmpty && !line.replace) {
    return UsageError{"option '--allow-empty' goes only with --replace"};
  }
  // Replacing would empty every season folder of the years the files
  // happen to lack, or keep them, with no way to tell which was meant.
  if (line.seasons && line.replace) {
    return UsageError{"option '--replace' does not go with --seasons"};
  }
  // As for import's FILE, "-" is standard output: the usual word for it.
  if ((line.kind == CommandKind::Export || line.kind == CommandKind::ReportText ||
       line.kind == CommandKind::ReportSummary) &&
      line.output == std::filesystem::path("-")) {
    // From here on "-" and no --output at all are the same to these commands.
    line.output.reset();
  }
  if (auto problem = SeasonsFoldersProblem(line)) return UsageError{*problem};
  if (line.kind == CommandKind::ReportSeasons && line.output) {
    // Without --output there is no ending to check, and the table format is left to the command.
    if (!SeasonsTableFormatOf(*line.output)) {
      return UsageError{"report seasons writes .txt, .csv or .pdf: " +
                        QuotedText(line.output->string()) + " ends in none of them"};
    }
  }
  // Has to come before the check of the ending, which reads line.output without testing it. A
  // chart's "-" was not reset above, so it is refused there for not ending in .png.
  if (line.kind == CommandKind::Chart && !line.output) {
    return UsageError{"chart needs --output FILE.png"};
  }
  // The picture is always a PNG: a name promising another format would be a
  // file no viewer opens as what its name says.
  if (line.kind == CommandKind::Chart && !EndsInAnyCase(line.output->string(), ".png")) {
    return UsageError{"chart writes PNG only: " + QuotedText(line.output->string()) +
                      " does not end in .png"};
  }
  return line;
}

}  // namespace

// The match is exact: "KM" or "kilometres" gives none.
std::optional<DistanceUnit> DistanceUnitOf(std::string_view word) {
  if (word == "km") return DistanceUnit::Kilometres;
  if (word == "mi") return DistanceUnit::Miles;
  return std::nullopt;
}

std::optional<DateOrder> DateOrderOf(std::string_view word) {
  if (word == "md") return DateOrder::MonthDay;
  if (word == "dm") return DateOrder::DayMonth;
  return std::nullopt;
}

// `from` opens the message, so an option and an environment variable share one wording.
UsageError NotAUnit(std::string_view from, std::string_view word) {
  return UsageError{std::string(from) + " " + QuotedText(word) + " is not km or mi"};
}

UsageError NotADateOrder(std::string_view from, std::string_view word) {
  return UsageError{std::string(from) + " " + QuotedText(word) +
                    " is not md (month/day) or dm (day/month)"};
}

namespace {

// --units or --dates into the choice; the usage error of a wrong word.
std::optional<UsageError> TakeDisplayChoice(int code, std::string_view word,
                                            DisplayChoice& display) {
  // Any code but kUnits is taken as --dates, so only these two may be passed. A wrong word leaves
  // `display` as it was.
  if (code == kUnits) {
    const std::optional<DistanceUnit> unit = DistanceUnitOf(word);
    if (!unit) return NotAUnit("--units", word);
    display.units = *unit;
  } else {
    const std::optional<DateOrder> order = DateOrderOf(word);
    if (!order) return NotADateOrder("--dates", word);
    display.dates = *order;
  }
  return std::nullopt;
}

}  // namespace

// The first problem found is the only one reported. `display` is copied into the line before the
// scan, so --units and --dates overwrite just the part they name. When an option is repeated the
// last value stands, though dataDirs keeps every --data-dir.
std::variant<CommandLine, UsageError> ParseCommandLine(const std::vector<std::string>& args,
                                                       DisplayChoice display) {
  // getopt_long reorders the words it is given, so it works on copies.
  std::vector<std::string> copies = args.empty() ? std::vector<std::string>{"spokepad"} : args;
  // The pointers lead into the buffers of `copies`, which must neither change nor go away while
  // argv, or optarg taken from it, is in use. The closing null is what C expects of an argv and is
  // not counted in argc.
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size()) - 1;

  CommandLine line;
  line.display = display;
  bool help = false;
  bool version = false;
  std::vector<int> given;  // options that depend on the command, in order
  // The scan keeps its state in the C library's globals, so only one parse may run at a time.
  optind = 0;              // 0: getopt starts afresh, forgetting any earlier scan
  opterr = 0;              // the messages are ours
  for (;;) {
    int index = 0;
    // The leading ':' makes a missing argument come back as ':' instead of '?', which is how the
    // two messages below are told apart. Words that are not options are moved behind the options,
    // so "chart 3 --time Jan" leaves "chart" and "3" from optind on.
    const int c = getopt_long(argc, argv.data(), ":hV", kLongOptions, &index);
    if (c == -1) break;
    switch (c) {
      case kHelp:
        help = true;
        break;
      case kVersionOption:
        version = true;
        break;
      case kDataDir:
        line.dataDir = std::filesystem::path(optarg);
        // dataDir ends up as the last folder given, while the list keeps them all for report
        // seasons.
        line.dataDirs.push_back(*line.dataDir);
        break;
      case kOutput:
        line.output = std::filesystem::path(optarg);
        given.push_back(c);
        break;
      case kTime:
        line.time = std::string(optarg);
        given.push_back(c);
        break;
      case kBike:
        line.bike = std::string(optarg);
        given.push_back(c);
        break;
      case kStart:
        line.start = std::string(optarg);
        given.push_back(c);
        break;
      case kDestination:
        line.destination = std::string(optarg);
        given.push_back(c);
        break;
      case kRoute:
        line.route = std::string(optarg);
        given.push_back(c);
        break;
      case kYear: {
        const std::string_view text(optarg);
        // The value is checked during the scan, before the command is known: "export --year 24" is
        // told about the year, not that export has no --year.
        line.year = YearOf(text);
        if (!line.year) {
          return UsageError{"--year " + QuotedText(text) + " is not a year such as 2024"};
        }
        given.push_back(c);
        break;
      }
      case kAnySport:
        line.anySport = true;
        given.push_back(c);
        break;
      case kListUnits: {
        const std::string_view text(optarg);
        line.listUnits = ListUnitOf(text);
        if (!line.listUnits)
          return UsageError{"--list-units " + QuotedText(text) + " is not km or mi"};
        given.push_back(c);
        break;
      }
      case kAllowDoubles:
        line.allowDoubles = true;
        given.push_back(c);
        break;
      case kReplace:
        line.replace = true;
        given.push_back(c);
        break;
      case kAllowEmpty:
        line.allowEmpty = true;
        given.push_back(c);
        break;
      case kWait:
        line.wait = true;
        given.push_back(c);
        break;
      case kSeasons:
        line.seasons = std::filesystem::path(optarg);
        given.push_back(c);
        break;
      case kStrict:
        line.strict = true;
        given.push_back(c);
        break;
      // Not noted in `given`, since every command takes these two.
      case kUnits:
      case kDates:
        if (std::optional<UsageError> wrong = TakeDisplayChoice(c, optarg, line.display))
          return *wrong;
        break;
      case ':':
        return UsageError{"option " + QuotedText(OffendingOption(argv, optind, optopt)) +
                          " needs an argument"};
      // getopt's '?' lands here.
      default:
        return UsageError{"unknown option " + QuotedText(OffendingOption(argv, optind, optopt))};
    }
  }
  // Returning before the other words are read lets "spokepad nonsense --help" show the usage. An
  // option error still wins, because it returns from within the loop. With both options given,
  // help goes before version.
  if (help) {
    line.kind = CommandKind::Help;
    return line;
  }
  if (version) {
    line.kind = CommandKind::Version;
    return line;
  }
  std::vector<std::string> words;
  for (int i = optind; i < argc; ++i) words.emplace_back(argv[static_cast<size_t>(i)]);
  auto parsed = ReadPositionals(std::move(line), words);
  if (auto* error = std::get_if<UsageError>(&parsed)) return *error;
  // A reference into `parsed`, which has to live until the line is moved out at the end.
  CommandLine& result = std::get<CommandLine>(parsed);
  // Checked in the order typed, so "export --time Jan --bike Red" names --time.
  for (int option : given) {
    if (!Accepts(result.kind, option)) {
      return UsageError{"option '" + OptionName(option) + "' does not go with " +
                        CommandName(result.kind)};
    }
  }
  return WithOptionsTogether(std::move(result));
}

// Nothing ties this text to the parser: a change to kLongOptions, Accepts, the chart numbers or
// the accepted endings has to be carried over by hand.
std::string UsageText() {
  return "Usage: spokepad [--data-dir DIR] [--units km|mi] [--dates md|dm]\n"
         "       spokepad export [--data-dir DIR] [--output FILE]\n"
         "       spokepad import [--data-dir DIR] [--wait] [--replace [--allow-empty]]\n"
         "              [--strict] [--allow-doubles] [--year YYYY] [--any-sport]\n"
         "              [--bike NAME] [--start NAME] [--destination NAME] [--route NAME]\n"
         "              [--seasons DIR] [--list-units km|mi] FILE|FOLDER|-...\n"
         "       spokepad report text [--data-dir DIR] [--time NAME] [--bike NAME]\n"
         "              [--output FILE|FILE.pdf]\n"
         "       spokepad report summary [--data-dir DIR] [--time NAME]\n"
         "              [--output FILE|FILE.pdf]\n"
         "       spokepad report seasons DIR|--data-dir DIR... [--output FILE.txt|.csv]\n"
         "       spokepad chart N [--data-dir DIR] [--time NAME] [--bike NAME] --output FILE.png\n"
         "       spokepad -h|--help | -V|--version\n"
         "\n"
         "Without a command, the ride diary runs in the terminal with its data files in\n"
         "DIR (default: the folder SPOKEPAD_DATA_DIR names, else the current directory).\n"
         "export writes every ride as CSV, import adds the rides of CSV files and of GPS\n"
         "activity files (FIT, GPX, TCX), leaving out rides already in the diary\n"
         "(--replace: the diary becomes the imported rides; --seasons DIR: each year's\n"
         "rides into the diary folder DIR/YYYY), report prints a report as\n"
         "it goes to paper (seasons: a line a year for DIR's folders, and per bike),\n"
         "and chart N (1-6) draws one chart of the graphic report as a\n"
         "PNG picture (FILE must end in .png, in any letter case; any other name is\n"
         "refused, exit 2).\n"
         "One process at a time writes a diary: the program in the terminal, or an import\n"
         "(which waits for the other with --wait instead of giving up with exit code 75);\n"
         "export, report and chart read beside it.\n"
         "--time takes Jan ... Dec or Year (default Year); --bike a bike's name (default\n"
         "All Bikes).\n"
         "--units km shows and reads distances in kilometres and speeds in km/h, --dates\n"
         "dm shows dates day first (15/3); the defaults are --units mi and --dates md, or\n"
         "what SPOKEPAD_UNITS and SPOKEPAD_DATES say. Every command and the program take\n"
         "them; the diary's files stay the same (miles, month and day) whichever is\n"
         "chosen, and export --units km writes a km column instead of miles.\n"
         "See spokepad(1).\n";
}

// Has no line feed at its end, unlike UsageText, so whoever prints it as a line adds one.
std::string UsageHint() {
  return "Try 'spokepad --help'.";
}

std::string VersionText() {
  return "spokepad " + std::string(kVersion);
}

}  // namespace spokepad
