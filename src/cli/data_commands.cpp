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
  // The names are read and the ride file's size checked before the file is
  // begun; the CSV then goes to the file as the rides are read, as it does
  // to standard output. A ride file that fails on the way abandons the new
  // file, so the old one stays as it was.
  const DiaryNames names = ReadAllDiaryNames(folder);
  RefuseShortRideRecord(folder);
  return WriteOutputFile(
      *line.output,
      [&](FilledBuffers& out) { WriteDiaryAsCsv(folder, names, out, line.display.units); },
      streams);
}

int RunImport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  return RunImportCommand(line, folder, streams);
}

}  // namespace spokepad
