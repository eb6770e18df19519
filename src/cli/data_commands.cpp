// export and import.
#include "cli/commands.h"
#include "cli/import_command.h"
#include "cli/ride_export.h"

namespace spokepad {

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
  return RunImportCommand(line, folder, streams);
}

}  // namespace spokepad
