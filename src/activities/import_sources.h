// The names given to import, walked: a folder is read whole, its files in
// the order of their names and its subfolders in turn, a folder reached
// twice (through a link) once; a compressed file or an archive is read as
// the files it holds, as streams; every file is told by its content. One
// file is open at a time and nothing of a file is kept once it is read, so
// memory stays flat however many files there are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "activities/activity_reading.h"
#include "activities/import_input.h"

namespace spokepad {

// Where a file of the import came from.
struct FileOrigin {
  bool found = false;     // in a folder or an archive given, not named itself
  bool inPacked = false;  // inside a compressed file or an archive
};

// What the walk hands on, file by file.
class ImportFileVisitor {
 public:
  virtual ~ImportFileVisitor() = default;
  // A file to read, its kind told (never Packed: those are opened); a FIT
  // or XML file's activities come through `activities`.
  virtual void TakeFile(const std::string& name, ImportInput& input, ImportFormat format,
                        FileOrigin origin, const ActivityReading& activities) = 0;
  // A file or folder that cannot be opened or read at all, and why.
  virtual void CannotRead(const std::string& name, const std::string& why) = 0;
  // An archive whose content stops being readable: the files read from it
  // before stand.
  virtual void Damaged(const std::string& name, const std::string& why) = 0;
  // Something passed over that is no file to read (a device, a socket, an
  // archive nested too deep), and why.
  virtual void Skipped(const std::string& name, const std::string& why) = 0;
  // One name of the command line or file of a folder is done (an archive
  // counts once, whatever it holds).
  virtual void DiskFileDone() {}
};

// Archives inside archives are read this deep (a folder of .fit.gz files
// zipped is two); deeper ones are passed over, so no archive that holds
// itself can keep the reading going.
inline constexpr int kDeepestPacking = 4;

void ReadImportSources(const std::vector<std::string>& names, std::istream& standardInput,
                       uint64_t streamedLimit, ImportFileVisitor& visitor);

// How many DiskFileDone calls the same walk gives, for the progress line.
size_t CountImportFiles(const std::vector<std::string>& names);

}  // namespace spokepad
