// export and import.
#include "cli/commands.h"
#include "cli/diary_folder.h"
#include "cli/import_command.h"
#include "cli/ride_export.h"

namespace spokepad {

int RunExport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  if (!line.output) {
    ExportDiary(folder, streams.out, line.display.units);  // written as it is made
    streams.out.flush();
    return streams.out ? exit_code::kOk : exit_code::kFailure;
  }
  // The diary is read whole before the file is begun, so that a data file
  // that cannot be read leaves the output untouched; the CSV itself goes to
  // the file as it is made, as it does to standard output.
  const DiaryNames names = ReadAllDiaryNames(folder);
  const RideTable rides = ReadDiaryRides(folder);
  return WriteOutputFile(
      *line.output,
      [&](const std::function<void(std::string_view)>& write) {
        WriteRidesAsCsv(rides, names, write, line.display.units);
      },
      streams);
}

int RunImport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  return RunImportCommand(line, folder, streams);
}

}  // namespace spokepad
