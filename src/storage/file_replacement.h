// Several data files replaced as one: after a failure or a kill at any
// moment, either every file is still the old one or every file is the new
// one, once the program has started again.
//
// How: every new file is first written in full beside its old one and
// flushed to disk; each old file gets a second name (a hard link, or a
// flushed copy where the file system has no links) so that it can be put
// back. Every one of them sits directly in the data folder: a data file whose
// links lead out of it is never written through. Then a journal naming every file is written and
// flushed, the new files are renamed over the old ones, and the journal and the second names are
// removed. A rename that fails puts the old files back. A journal found at start-up
// (RecoverInterruptedReplacement) is completed when every new file is still there or already in
// place, and undone otherwise. The journal names each file by its plain name (the new files and
// second names sit beside the end of the data file's symbolic link, if it is one, which is in the
// folder too), so that it can never lead the recovery to a file outside the diary.
#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "storage/data_file_links.h"
#include "storage/data_files.h"
#include "storage/replacement_journal.h"

namespace spokepad {

class FileReplacement {
 public:
  explicit FileReplacement(DataFolder& folder) : folder_(folder) {}
  // Whatever was added and not committed is removed; the old files stay.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Why a file could not be added: its new file could not be created (the
  // failure the user can mend, as for AtomicFileWriter::Begin), writing and
  // flushing it failed, or the data file is a link that leads out of the
  // folder (`linkOutside`; nothing was created).
  struct AddFailure {
    enum class Step { Create, Write, LinkOutside };
    Step step = Step::Create;
    SystemError error;
    std::optional<LinkOutsideFolder> linkOutside;
  };

  // Writes the new version of `target`, a data file in the folder itself,
  // beside it (beside the file it points at, for a symbolic link) and
  // flushes it to disk. On a failure nothing of this file is left, and a
  // failed write also removes every new file added so far.
  Result<void, AddFailure> Add(const std::filesystem::path& target, std::string_view bytes);

  // One piece of a new file made from an open file's bytes and new ones:
  // `bytes` as they are, or, where `copied` is above 0, that many bytes of
  // the source from `from` on.
  struct Piece {
    std::string_view bytes;
    off_t from = 0;
    size_t copied = 0;
  };
  // As Add, the new file being `pieces` in order, the copied ones taken
  // from the file open as `source` by the kernel (AtomicFileWriter::Copy):
  // a large file that only gains a few records is not rebuilt in memory.
  // The source must stay as it is until the replacement commits.
  Result<void, AddFailure> Add(const std::filesystem::path& target, int source,
                               std::span<const Piece> pieces);

  // Puts every added file in place of its old one, all of them or none,
  // holding the save lock meanwhile. A failure before the last rename raises
  // the run-time error its errno maps to; the old files are then all in
  // place, unless the disk failed again while they were being put back, in
  // which case the next start-up finishes the job. Once every new file is in
  // place the save is done: a failure after that (flushing the folder,
  // removing the old files' second names and the journal) is noted as the
  // folder's late failure and left for the next start to clear away.
  void Commit();

 private:
  struct Entry {
    std::string name;  // the data file's name in the folder
    AtomicFileWriter writer;
    uint64_t size = 0;
    // Known once the bytes have been in hand; a file made of copied pieces
    // is read back for it only when a journal needs it.
    std::optional<uint64_t> checksum;
    bool hadOldFile = false;
    std::filesystem::path oldFile;  // the old file's second name
  };
  // Begins the new file of `target` and writes it with `write`.
  template <typename WriteNewFile>
  Result<void, AddFailure> AddWritten(const std::filesystem::path& target, WriteNewFile write);
  void KeepOldFiles();
  void WriteJournal();
  void PutOldFilesBack(size_t renamed);
  // The folders of the files replaced, each once.
  std::set<std::filesystem::path> TargetFolders() const;
  void FinishAfterRenames();
  DataFolder& folder_;
  std::vector<Entry> entries_;
  // Once the journal is on disk, what is left after a failure is the next
  // start-up's to finish; before that, the destructor removes it.
  bool journalWritten_ = false;
};

struct NewFileContents {
  std::filesystem::path target;
  std::string bytes;
};

// The whole transaction in one call, for callers with no problem box to show:
// a file that cannot be created is the run-time error its errno maps to.
void ReplaceFilesTogether(DataFolder& folder, const std::vector<NewFileContents>& files);

// At start-up, by the process that holds the writer's lock, before any data
// file is read: a replacement that a kill or a failure left half done is
// completed or undone. A step that fails is the run-time error its errno
// maps to, and the journal stays for the next start.
//
// Here and in ViewOfInterruptedReplacement, the journal may name only the
// data files `dataFileNames` (any letter case) by their plain names, and our
// own new files and second names of them; one that names anything else, or
// is not whole, or is too large to be ours, is a DataFileError naming the
// journal, and nothing is touched.
void RecoverInterruptedReplacement(DataFolder& folder,
                                   const std::vector<std::string>& dataFileNames);

// Where each file of an interrupted replacement would come from once it is
// recovered, for a reader that may not recover it: the new file, the old
// one's second name, the file as it stands, or nothing (it would not exist).
struct RecoveredFile {
  std::string name;  // the data file's name in the folder, as the journal has it
  std::optional<std::filesystem::path> source;
};
// Empty when there is no journal.
std::vector<RecoveredFile> ViewOfInterruptedReplacement(
    DataFolder& folder, const std::vector<std::string>& dataFileNames);

// True when the data folder holds a journal (of any content).
bool HasReplacementJournal(DataFolder& folder);

}  // namespace spokepad
