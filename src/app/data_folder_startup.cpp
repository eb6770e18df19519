#include "app/data_folder_startup.h"

#include "lists/name_list.h"
#include "platform/file_replacement.h"
#include "platform/leftover_files.h"
#include "rides/ride_file.h"

namespace spokepad {

std::vector<std::string> RewrittenDataFileNames() {
  std::vector<std::string> names{std::string(kRideFileName)};
  for (ListKind kind : {ListKind::Bike, ListKind::Start, ListKind::Destination, ListKind::Route})
    names.emplace_back(NameListFileName(kind));
  return names;
}

void RecoverDataFolder(DataFolder& folder) {
  RecoverInterruptedReplacement(folder);
  RemoveLeftoverNewFiles(folder, RewrittenDataFileNames());
}

}  // namespace spokepad
