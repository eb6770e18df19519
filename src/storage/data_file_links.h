// Where a data file's symbolic links lead, and whether that is still the
// diary. Only the files directly in the data folder are the diary's: a data
// file may be a link to another file of the folder (through any path that is
// really the same folder), and is saved through it; a link that leads
// anywhere else (another folder, a subfolder of this one, nowhere) is read,
// but nothing is ever written, renamed or removed through it, so that a
// diary received from someone else cannot make the program change a file
// outside it.
#pragma once
#include <filesystem>
#include <string>

#include "platform/data_folder.h"

namespace spokepad {

// A data file whose links lead out of the data folder.
struct LinkOutsideFolder {
  std::filesystem::path link;    // the data file's own name in the folder
  std::filesystem::path target;  // where its links lead, as far as it exists
};

struct LinkEnd {
  // The file `path` stands for: the path itself when it is no link; for a
  // link that stays in the folder, the data folder's path and the file's
  // name there; else where the links lead.
  std::filesystem::path path;
  // Set when the links lead out of the data folder.
  bool outsideFolder = false;
};

// Follows the links of `path`, a file in the data folder (up to 40 of them,
// as Linux does), and compares the folder they end in with the data folder,
// both by their canonical names. The file at the end need not exist.
LinkEnd FollowLinksInFolder(DataFolder& folder, const std::filesystem::path& path);

// "BICYCLES.SP is a link to /home/u/.bashrc, outside the diary's folder;
// nothing was saved", the names shown as a message may show them.
std::string LinkOutsideLine(const LinkOutsideFolder& link);

}  // namespace spokepad
