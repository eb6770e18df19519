// export and import.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// The whole import file, or standard input for "-"; none when it cannot be
// read, with the system's reason in `failure`.
std::optional<std::string> ReadImportFile(const std::string& name, std::istream& in,
                                          std::string& failure) {
  if (name == "-") {
    std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) {
      failure = "read error";
      return std::nullopt;
    }
    return bytes;
  }
  int fd;
  do fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    failure = std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // A folder given as the file fails here, with EISDIR.
      failure = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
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
  const std::string csv = ExportDiary(folder);
  if (!line.output) {
    streams.out << csv;
    streams.out.flush();
    return streams.out ? exit_code::kOk : exit_code::kFailure;
  }
  return WriteOutputFile(*line.output, csv, streams);
}

int RunImport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  std::string failure;
  std::optional<std::string> csv = ReadImportFile(line.inputFile, streams.in, failure);
  if (!csv) {
    streams.err << "spokepad: cannot read " << line.inputFile << ": " << failure
                << "; nothing was imported\n";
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
