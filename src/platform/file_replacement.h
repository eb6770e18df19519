// Several data files replaced as one: after a failure or a kill at any
// moment, either every file is still the old one or every file is the new
// one, once the program has started again.
//
// How: every new file is first written in full beside its old one and
// flushed to disk; each old file gets a second name (a hard link, or a
// flushed copy where the file system has no links) so that it can be put
// back. Then a journal naming every file is written and flushed, the new
// files are renamed over the old ones, and the journal and the second names
// are removed. A rename that fails puts the old files back. A journal found
// at start-up (RecoverInterruptedReplacement) is completed when every new
// file is still there or already in place, and undone otherwise.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_files.h"
#include "platform/data_folder.h"

namespace spokepad {

// The journal's name in the data folder. It is there only while files are
// being replaced, or after a kill until the next start; its temporary file is
// named like any other (".SPOKEPAD.JNL.ab12Cd").
inline constexpr std::string_view kReplacementJournalName = "SPOKEPAD.JNL";

class FileReplacement {
 public:
  explicit FileReplacement(DataFolder& folder) : folder_(folder) {}
  // Whatever was added and not committed is removed; the old files stay.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Writes the new version of `target` beside it (beside the file it points
  // at, for a symbolic link) and flushes it to disk. False when the new file
  // cannot be created (ErrorOfLastAdd() says why; nothing of this file is
  // left); a failure while writing raises the run-time error its errno maps
  // to, and removes every new file added so far.
  bool Add(const std::filesystem::path& target, std::string_view bytes);
  int ErrorOfLastAdd() const { return lastAddError_; }

  // Puts every added file in place of its old one, all of them or none. A
  // failure raises the run-time error its errno maps to; the old files are
  // then all in place, unless the disk failed again while they were being
  // put back, in which case the next start-up finishes the job.
  void Commit();

 private:
  struct Entry {
    AtomicFileWriter writer;
    uint64_t size = 0;
    uint64_t checksum = 0;
    bool hadOldFile = false;
    std::filesystem::path oldFile;  // the old file's second name
  };
  void KeepOldFiles();
  void WriteJournal();
  void PutOldFilesBack(size_t renamed);
  // The folders of the files replaced, each once.
  std::set<std::filesystem::path> TargetFolders() const;
  void SyncTargetFolders();
  void RemoveOldFilesAndJournal();
  DataFolder& folder_;
  std::vector<Entry> entries_;
  // Once the journal is on disk, what is left after a failure is the next
  // start-up's to finish; before that, the destructor removes it.
  bool journalWritten_ = false;
  int lastAddError_ = 0;
};

struct NewFileContents {
  std::filesystem::path target;
  std::string bytes;
};

// The whole transaction in one call, for callers with no problem box to show:
// a file that cannot be created is the run-time error its errno maps to.
void ReplaceFilesTogether(DataFolder& folder, const std::vector<NewFileContents>& files);

// At start-up, before any data file is read: a replacement that a kill or a
// failure left half done is completed or undone. A step that fails is the
// run-time error its errno maps to, and the journal stays for the next start.
void RecoverInterruptedReplacement(DataFolder& folder);

}  // namespace spokepad
