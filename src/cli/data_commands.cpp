// export and import.
#include "cli/commands.h"
#include "cli/import_command.h"
#include "cli/ride_export.h"

namespace spokepad {

int RunExport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  if (!line.output) {
    ExportDiary(folder, streams.out, line.display.units);  // written as it is made
    streams.out.flush();
    return streams.out ? exit_code::kOk : exit_code::kFailure;
  }
  return WriteOutputFile(*line.output, ExportDiary(folder, line.display.units), streams);
}

int RunImport(const CommandLine& line, DataFolder& folder, CommandStreams streams) {
  return RunImportCommand(line, folder, streams);
}

}  // namespace spokepad
