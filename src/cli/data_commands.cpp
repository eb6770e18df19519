// export and import.
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "cli/commands.h"
#include "cli/diary_folder.h"
#include "cli/ride_export.h"
#include "cli/ride_import.h"
#include "lists/name_list.h"
#include "platform/data_files.h"
#include "platform/file_replacement.h"
#include "rides/ride_file.h"

namespace spokepad {

namespace {

constexpr ListKind kKinds[] = {ListKind::Bike, ListKind::Start, ListKind::Destination,
                               ListKind::Route};

// The whole import file, or standard input for "-"; none when it cannot be read.
std::optional<std::string> ReadImportFile(const std::string& name, std::istream& in) {
  if (name == "-") {
    std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) return std::nullopt;
    return bytes;
  }
  std::ifstream file(name, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
  if (file.bad()) return std::nullopt;
  return bytes;
}

// Where a data file is written: the existing file of any spelling, else the
// spelling given.
std::filesystem::path TargetOf(DataFolder& folder, std::string_view name) {
  std::optional<std::filesystem::path> existing = FindDataFile(folder, name);
  return existing ? *existing : folder.path() / std::string(name);
}

std::string ListFileBytes(const std::vector<std::string>& names) {
  NameList list;
  list.entries = names;
  list.entries.emplace_back();  // EncodeNameList leaves out the trailing entry
  return EncodeNameList(list);
}

}  // namespace

int RunExport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  if (!line.output) {
    ExportDiary(folder, streams.out);  // written as it is made
    streams.out.flush();
    return streams.out ? exit_code::kOk : exit_code::kFailure;
  }
  const std::string csv = ExportDiary(folder);
  std::string failure;
  if (!WriteOutputFile(*line.output, csv, failure)) {
    streams.err << "spokepad: cannot write " << line.output->string() << ": " << failure << '\n';
    return exit_code::kFailure;
  }
  return exit_code::kOk;
}

int RunImport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  std::optional<std::string> csv = ReadImportFile(line.inputFile, streams.in);
  if (!csv) {
    streams.err << "spokepad: cannot read " << line.inputFile << '\n';
    return exit_code::kFailure;
  }
  const RideTable present = ReadDiaryRides(folder);
  const ImportPlan plan = PlanImport(*csv, ReadAllDiaryNames(folder));
  if (!plan.problems.empty()) {
    for (const std::string& problem : ImportProblemLines(plan, line.inputFile))
      streams.err << problem << '\n';
    return exit_code::kDataError;
  }
  if (!plan.rides.empty()) {
    // The grown lists and the ride file replace their old files all at once
    // or not at all, so the rides never name names their lists lack.
    FileReplacement replacement(folder);
    std::vector<std::pair<std::string_view, std::string>> files;
    for (size_t i = 0; i < 4; ++i) {
      if (plan.listGrew[i])
        files.emplace_back(NameListFileName(kKinds[i]), ListFileBytes(plan.lists[i]));
    }
    files.emplace_back(kRideFileName, EncodeRideFile(RidesAfterImport(present, plan), 0));
    for (const auto& [name, bytes] : files) {
      const std::filesystem::path target = TargetOf(folder, name);
      if (!replacement.Add(target, bytes)) {
        streams.err << "spokepad: cannot write " << target.string() << ": "
                    << std::strerror(replacement.ErrorOfLastAdd()) << "; nothing was imported\n";
        return exit_code::kFailure;
      }
    }
    replacement.Commit();
  }

  // The same words for one ride too, so scripts can read the count.
  streams.err << plan.rides.size() << " rides imported\n";
  return exit_code::kOk;
}

}  // namespace spokepad
