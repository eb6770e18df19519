#include "storage/file_replacement.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>

#include "platform/runtime_error.h"
#include "platform/shown_text.h"
#include "storage/data_file_names.h"
#include "storage/data_file_reading.h"
#include "storage/folder_lock.h"
#include "storage/leftover_files.h"
#include "storage/replacement_journal.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPlace = "FileReplacement::Commit";

fs::path FolderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// A name beside `file` of the same form as the new files' names
// (".NAME.ab12Cd"), so that one left behind is known as ours.
fs::path RandomSiblingName(const fs::path& file, std::mt19937& random) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
  for (int i = 0; i < 6; ++i) suffix += kLetters[pick(random)];
  return FolderOf(file) / ("." + file.filename().string() + "." + suffix);
}

bool Exists(DataFolder& folder, const fs::path& path) {
  return folder.Status(path, false).ok();
}

bool HoldsNewBytes(DataFolder& folder, const fs::path& target, uint64_t size, uint64_t checksum,
                   JournalChecksum kind) {
  if (!Exists(folder, target)) return false;
  SystemResult<std::string> bytes = ReadWholeFile(folder, target, kNoSizeLimit);
  return bytes && bytes->size() == size && ChecksumOf(kind, *bytes) == checksum;
}

// Flushes each folder's entries to disk, up to the first that fails.
SystemStatus SyncEachFolder(DataFolder& folder, const std::set<fs::path>& folders) {
  for (const fs::path& dir : folders) {
    if (SystemStatus synced = folder.SyncFolder(dir); !synced) return synced;
  }
  return {};
}

// A failure of the replacement before its last rename: the run-time error.
[[noreturn]] void RaiseWriteError(SystemError error, std::string_view place) {
  RaiseFailedCall(error, FileAccess::Writing, place);
}

fs::path JournalPath(DataFolder& folder) {
  return folder.path() / std::string(kReplacementJournalName);
}

std::string LateFailure(std::string_view what, SystemError error) {
  return "the save is done, but " + std::string(what) + " failed (" + std::strerror(error.number) +
         "); the next start finishes it";
}

}  // namespace

FileReplacement::~FileReplacement() {
  if (journalWritten_) return;
  for (const Entry& entry : entries_) {
    if (!entry.oldFile.empty()) (void)folder_.Remove(entry.oldFile);
  }
  // The writers remove their own new files.
}

template <typename WriteNewFile>
Result<void, FileReplacement::AddFailure> FileReplacement::AddWritten(const fs::path& target,
                                                                      WriteNewFile write) {
  if (target.parent_path() != folder_.path() || !IsPlainName(target.filename().string()))
    throw std::logic_error("a replacement of a file outside the data folder: " + target.string());
  Entry entry;
  entry.name = target.filename().string();
  if (auto begun = entry.writer.Begin(folder_, target); !begun) {
    const BeginFailure& failure = begun.error();
    if (failure.linkOutside)
      return AddFailure{AddFailure::Step::LinkOutside, failure.error, failure.linkOutside};
    return AddFailure{AddFailure::Step::Create, failure.error, std::nullopt};
  }
  for (const Entry& other : entries_) {
    if (other.writer.target() == entry.writer.target())
      throw std::logic_error("one file added twice to a replacement: " + target.string());
  }
  SystemStatus written = write(entry);
  if (written) written = entry.writer.Finish();
  if (!written) {
    // The new files added so far are of no use without this one.
    entries_.clear();
    return AddFailure{AddFailure::Step::Write, written.error(), std::nullopt};
  }
  entries_.push_back(std::move(entry));
  return {};
}

Result<void, FileReplacement::AddFailure> FileReplacement::Add(const fs::path& target,
                                                               std::string_view bytes) {
  return AddWritten(target, [bytes](Entry& entry) {
    entry.size = bytes.size();
    entry.checksum = ContentChecksum(bytes);
    return entry.writer.Write(bytes);
  });
}

Result<void, FileReplacement::AddFailure> FileReplacement::Add(const fs::path& target, int source,
                                                               std::span<const Piece> pieces) {
  return AddWritten(target, [source, pieces](Entry& entry) {
    for (const Piece& piece : pieces) {
      SystemStatus written = piece.copied > 0 ? entry.writer.Copy(source, piece.from, piece.copied)
                                              : entry.writer.Write(piece.bytes);
      if (!written) return written;
      entry.size += piece.copied > 0 ? piece.copied : piece.bytes.size();
    }
    return SystemStatus{};
  });
}

void FileReplacement::Commit() {
  if (entries_.empty() || journalWritten_) return;
  if (entries_.size() == 1) {
    // One file is replaced by one rename: no journal is needed.
    SystemStatus committed = entries_.front().writer.Commit();
    entries_.clear();
    if (!committed) RaiseWriteError(committed.error(), kPlace);
    return;
  }
  // No reader may see some of the files new and others old.
  FolderLock saveLock = TakeSaveLock(folder_);
  KeepOldFiles();
  WriteJournal();
  for (size_t i = 0; i < entries_.size(); ++i) {
    AtomicFileWriter& writer = entries_[i].writer;
    if (SystemStatus renamed = folder_.Rename(writer.temp(), writer.target()); !renamed) {
      PutOldFilesBack(i);
      RaiseWriteError(renamed.error(), kPlace);
    }
  }
  FinishAfterRenames();
  entries_.clear();
}

void FileReplacement::KeepOldFiles() {
  std::mt19937 random{std::random_device{}()};
  for (Entry& entry : entries_) {
    const fs::path& target = entry.writer.target();
    if (SystemResult<struct stat> old = folder_.Status(target, false); !old) {
      if (old.error().number != ENOENT) RaiseWriteError(old.error(), kPlace);
      continue;  // a new file: undoing it is removing it
    }
    entry.hadOldFile = true;
    for (int attempt = 0; attempt < 100 && entry.oldFile.empty(); ++attempt) {
      fs::path name = RandomSiblingName(target, random);
      SystemStatus linked = folder_.Link(target, name);
      if (linked)
        entry.oldFile = name;
      else if (linked.error().number != EEXIST)
        break;
    }
    if (!entry.oldFile.empty()) continue;
    // A file system without hard links gets a copy, flushed like a new file.
    SystemResult<std::string> bytes = ReadWholeFile(folder_, target, kNoSizeLimit);
    // The old file is read here, so its failure is a read error.
    if (!bytes) RaiseFailedCall(bytes.error(), FileAccess::Reading, kPlace);
    AtomicFileWriter copy;
    if (auto begun = copy.Begin(folder_, target); !begun)
      RaiseWriteError(begun.error().error, kPlace);
    if (SystemStatus written = copy.Write(*bytes); !written)
      RaiseWriteError(written.error(), kPlace);
    if (SystemStatus finished = copy.Finish(); !finished) RaiseWriteError(finished.error(), kPlace);
    entry.oldFile = copy.temp();
    copy.Release();
  }
}

void FileReplacement::WriteJournal() {
  std::vector<JournalEntry> journal;
  for (Entry& entry : entries_) {
    if (!entry.checksum) {
      // The new file is read back: it is on disk and will not change.
      SystemResult<std::string> bytes = ReadWholeFile(folder_, entry.writer.temp(), kNoSizeLimit);
      if (!bytes) RaiseFailedCall(bytes.error(), FileAccess::Reading, kPlace);
      entry.checksum = ContentChecksum(*bytes);
    }
    journal.push_back({entry.name, entry.writer.temp().filename(),
                       entry.hadOldFile ? entry.oldFile.filename() : fs::path(), entry.size,
                       *entry.checksum});
  }
  const fs::path path = JournalPath(folder_);
  AtomicFileWriter file;
  if (auto begun = file.Begin(folder_, path); !begun) {
    // A journal's name taken by a link out of the folder: nothing is
    // written there, and the old files all stay.
    if (begun.error().linkOutside)
      throw DataFileError(rte::kAccessDenied, path.string(),
                          LinkOutsideLine(*begun.error().linkOutside));
    RaiseWriteError(begun.error().error, kPlace);
  }
  if (SystemStatus written = file.Write(EncodeJournal(journal)); !written)
    RaiseWriteError(written.error(), kPlace);
  if (SystemStatus finished = file.Finish(); !finished) RaiseWriteError(finished.error(), kPlace);
  if (SystemStatus renamed = folder_.Rename(file.temp(), path); !renamed)
    RaiseWriteError(renamed.error(), kPlace);
  file.Release();
  if (SystemStatus synced = folder_.SyncFolder(FolderOf(path)); !synced) {
    // The journal may not be on disk, so nothing may be renamed on its
    // strength: the replacement ends here with every old file in place.
    (void)folder_.Remove(path);
    RaiseWriteError(synced.error(), kPlace);
  }
  journalWritten_ = true;
  for (Entry& entry : entries_) entry.writer.Release();
}

void FileReplacement::PutOldFilesBack(size_t renamed) {
  bool allBack = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (i < renamed) {
      if (entry.hadOldFile)
        allBack &= folder_.Rename(entry.oldFile, entry.writer.target()).ok();
      else
        allBack &= folder_.Remove(entry.writer.target()).ok();
    } else {
      allBack &= folder_.Remove(entry.writer.temp()).ok();
      if (entry.hadOldFile) allBack &= folder_.Remove(entry.oldFile).ok();
    }
  }
  // Whatever could not be put back, the next start-up puts back from the
  // journal, which stays until every folder is on disk.
  if (!allBack || !SyncEachFolder(folder_, TargetFolders())) return;
  const fs::path journal = JournalPath(folder_);
  if (folder_.Remove(journal)) (void)folder_.SyncFolder(FolderOf(journal));
}

std::set<fs::path> FileReplacement::TargetFolders() const {
  std::set<fs::path> folders;
  for (const Entry& entry : entries_) folders.insert(FolderOf(entry.writer.target()));
  return folders;
}

void FileReplacement::FinishAfterRenames() {
  // Every new file is in place: from here on nothing undoes the save. What
  // fails is told, and the journal stays for the next start, which finds
  // every new file in place and clears the rest away.
  if (SystemStatus synced = SyncEachFolder(folder_, TargetFolders()); !synced) {
    folder_.NoteLateFailure(LateFailure("flushing the folder to disk", synced.error()));
    return;
  }
  // The old files go before the journal: a journal whose old files are gone
  // is still completed at start-up, as every new file is in place.
  for (const Entry& entry : entries_) {
    if (!entry.hadOldFile) continue;
    if (SystemStatus removed = folder_.Remove(entry.oldFile); !removed) {
      folder_.NoteLateFailure(
          LateFailure("removing the old file " + entry.oldFile.string(), removed.error()));
      return;
    }
  }
  const fs::path journal = JournalPath(folder_);
  if (SystemStatus removed = folder_.Remove(journal); !removed) {
    folder_.NoteLateFailure(
        LateFailure("removing the journal " + journal.string(), removed.error()));
    return;
  }
  if (SystemStatus synced = folder_.SyncFolder(FolderOf(journal)); !synced)
    folder_.NoteLateFailure(LateFailure("flushing the folder to disk", synced.error()));
}

void ReplaceFilesTogether(DataFolder& folder, const std::vector<NewFileContents>& files) {
  FileReplacement replacement(folder);
  for (const NewFileContents& file : files) {
    if (auto added = replacement.Add(file.target, file.bytes); !added) {
      if (added.error().linkOutside)
        throw DataFileError(rte::kAccessDenied, file.target.string(),
                            LinkOutsideLine(*added.error().linkOutside));
      RaiseWriteError(added.error().error, "ReplaceFilesTogether");
    }
  }
  replacement.Commit();
}

bool HasReplacementJournal(DataFolder& folder) {
  return Exists(folder, JournalPath(folder));
}

namespace {

// The journal's entries with every name turned into the file it stands for.
struct ResolvedEntry {
  std::string name;
  fs::path target;   // the file replaced: the end of the data file's link
  fs::path newFile;  // beside it
  fs::path oldFile;  // beside it; empty when there was no old file
  uint64_t newSize = 0;
  uint64_t newChecksum = 0;
  JournalChecksum checksumKind = JournalChecksum::kWordAtATime;
};

// A name read from the journal as a message may show it.
std::string Shown(std::string_view name) {
  return ShownField(name);
}

[[noreturn]] void RaiseBadJournal(DataFolder& folder, const std::string& why) {
  throw DataFileError(rte::kAccessDenied, JournalPath(folder).string(),
                      why +
                          "; nothing was renamed or removed. Check the diary's files, then "
                          "remove the journal");
}

bool IsOneOf(std::string_view name, const std::vector<std::string>& dataFileNames) {
  for (const std::string& dataFile : dataFileNames)
    if (FileNamesMatch(name, dataFile)) return true;
  return false;
}

// The journal read and checked, none when there is no journal. Anything
// but a whole journal of ours that names only the diary's own files is a
// DataFileError: it was not written by this program, so nothing is done on
// its word.
std::optional<std::vector<ResolvedEntry>> ReadJournal(
    DataFolder& folder, const std::vector<std::string>& dataFileNames) {
  const fs::path journalPath = JournalPath(folder);
  if (!Exists(folder, journalPath)) return std::nullopt;
  SystemResult<std::string> bytes = ReadWholeFile(folder, journalPath, kMaxJournalSize);
  if (!bytes) {
    const int err = bytes.error().number;
    throw DataFileError(RuntimeErrorForErrno(err, FileAccess::Reading), journalPath.string(),
                        std::strerror(err));
  }
  std::optional<std::vector<JournalEntry>> entries = DecodeJournal(*bytes);
  if (!entries) RaiseBadJournal(folder, "it is not a whole journal of this program");
  std::vector<ResolvedEntry> resolved;
  for (const JournalEntry& entry : *entries) {
    const std::string name = entry.target.string();
    if (!IsPlainName(name) || !IsOneOf(name, dataFileNames))
      RaiseBadJournal(folder, "it names \"" + Shown(name) + "\", which is no file of this diary");
    for (const ResolvedEntry& earlier : resolved) {
      if (FileNamesMatch(earlier.name, name))
        RaiseBadJournal(folder, "it names \"" + Shown(name) + "\" twice");
    }
    ResolvedEntry file;
    file.name = name;
    const LinkEnd end = FollowLinksInFolder(folder, folder.path() / name);
    // Its new and old files would sit beside a file outside the diary,
    // which nothing here may rename or remove.
    if (end.outsideFolder)
      RaiseBadJournal(folder, "it names \"" + Shown(name) + "\", a link to " +
                                  ShownText(end.path.string()) + ", outside the diary's folder");
    file.target = end.path;
    for (const fs::path* own : {&entry.newFile, &entry.oldFile}) {
      if (own == &entry.oldFile && own->empty()) continue;
      if (!IsNewFileNameOf(own->string(), file.target))
        RaiseBadJournal(folder, "it names \"" + Shown(own->string()) +
                                    "\", which is no new or old file of " + Shown(name));
    }
    file.newFile = FolderOf(file.target) / entry.newFile;
    if (!entry.oldFile.empty()) file.oldFile = FolderOf(file.target) / entry.oldFile;
    file.newSize = entry.newSize;
    file.newChecksum = entry.newChecksum;
    file.checksumKind = entry.checksumKind;
    resolved.push_back(std::move(file));
  }
  return resolved;
}

bool TargetHoldsNewBytes(DataFolder& folder, const ResolvedEntry& entry) {
  return HoldsNewBytes(folder, entry.target, entry.newSize, entry.newChecksum, entry.checksumKind);
}

// Undoing a save takes away a file it created. Only a file in the data
// folder itself is taken away so: one reached through a link to another
// folder may have been there before, whatever the journal claims.
bool WasCreatedBySave(DataFolder& folder, const ResolvedEntry& entry) {
  return entry.oldFile.empty() && FolderOf(entry.target) == folder.path() &&
         TargetHoldsNewBytes(folder, entry);
}

// Completed when every new file is waiting or already in place; undone
// otherwise (a failed replacement was being put back).
bool CanBeCompleted(DataFolder& folder, const std::vector<ResolvedEntry>& entries) {
  for (const ResolvedEntry& entry : entries) {
    if (!Exists(folder, entry.newFile) && !TargetHoldsNewBytes(folder, entry)) return false;
  }
  return true;
}

}  // namespace

void RecoverInterruptedReplacement(DataFolder& folder,
                                   const std::vector<std::string>& dataFileNames) {
  constexpr std::string_view kRecoverPlace = "RecoverInterruptedReplacement";
  std::optional<std::vector<ResolvedEntry>> entries = ReadJournal(folder, dataFileNames);
  if (!entries) return;
  bool complete = CanBeCompleted(folder, *entries);
  for (size_t i = 0; complete && i < entries->size(); ++i) {
    const ResolvedEntry& entry = (*entries)[i];
    if (Exists(folder, entry.newFile) && !folder.Rename(entry.newFile, entry.target))
      complete = false;
  }
  if (!complete) {
    for (const ResolvedEntry& entry : *entries) {
      if (Exists(folder, entry.newFile))
        CheckOrRaise(folder.Remove(entry.newFile), FileAccess::Writing, kRecoverPlace);
      if (!entry.oldFile.empty() && Exists(folder, entry.oldFile)) {
        // The old file's second name goes back over the target (when both
        // still name the same file, the rename does nothing).
        CheckOrRaise(folder.Rename(entry.oldFile, entry.target), FileAccess::Writing,
                     kRecoverPlace);
      } else if (WasCreatedBySave(folder, entry)) {
        CheckOrRaise(folder.Remove(entry.target), FileAccess::Writing, kRecoverPlace);
      }
    }
  }
  std::set<fs::path> folders;
  for (const ResolvedEntry& entry : *entries) folders.insert(FolderOf(entry.target));
  CheckOrRaise(SyncEachFolder(folder, folders), FileAccess::Writing, kRecoverPlace);
  for (const ResolvedEntry& entry : *entries) {
    if (!entry.oldFile.empty() && Exists(folder, entry.oldFile))
      CheckOrRaise(folder.Remove(entry.oldFile), FileAccess::Writing, kRecoverPlace);
  }
  const fs::path journalPath = JournalPath(folder);
  CheckOrRaise(folder.Remove(journalPath), FileAccess::Writing, kRecoverPlace);
  CheckOrRaise(folder.SyncFolder(FolderOf(journalPath)), FileAccess::Writing, kRecoverPlace);
}

std::vector<RecoveredFile> ViewOfInterruptedReplacement(
    DataFolder& folder, const std::vector<std::string>& dataFileNames) {
  std::optional<std::vector<ResolvedEntry>> entries = ReadJournal(folder, dataFileNames);
  if (!entries) return {};
  const bool complete = CanBeCompleted(folder, *entries);
  std::vector<RecoveredFile> view;
  for (const ResolvedEntry& entry : *entries) {
    RecoveredFile file{entry.name, entry.target};
    if (complete) {
      if (Exists(folder, entry.newFile)) file.source = entry.newFile;
    } else if (!entry.oldFile.empty() && Exists(folder, entry.oldFile)) {
      file.source = entry.oldFile;
    } else if (WasCreatedBySave(folder, entry)) {
      file.source.reset();
    }
    if (file.source && !Exists(folder, *file.source)) file.source.reset();
    view.push_back(std::move(file));
  }
  return view;
}

}  // namespace spokepad
