#include "platform/file_replacement.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>

#include "platform/folder_lock.h"
#include "platform/leftover_files.h"
#include "platform/replacement_journal.h"
#include "platform/runtime_error.h"
#include "platform/utf8.h"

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
  struct stat st {};
  return folder.Status(path, st, false) == 0;
}

bool HoldsNewBytes(DataFolder& folder, const fs::path& target, uint64_t size, uint64_t checksum) {
  if (!Exists(folder, target)) return false;
  std::optional<std::string> bytes = ReadWholeFile(folder, target, kNoSizeLimit);
  return bytes && bytes->size() == size && ContentChecksum(*bytes) == checksum;
}

// Flushes each folder's entries to disk; the errno of the first that fails,
// 0 when all are on disk.
int SyncEachFolder(DataFolder& folder, const std::set<fs::path>& folders) {
  for (const fs::path& dir : folders) {
    if (folder.SyncFolder(dir) != 0) return errno;
  }
  return 0;
}

fs::path JournalPath(DataFolder& folder) {
  return folder.path() / std::string(kReplacementJournalName);
}

std::string LateFailure(std::string_view what, int err) {
  return "the save is done, but " + std::string(what) + " failed (" + std::strerror(err) +
         "); the next start finishes it";
}

}  // namespace

FileReplacement::~FileReplacement() {
  if (journalWritten_) return;
  for (const Entry& entry : entries_) {
    if (!entry.oldFile.empty()) folder_.Remove(entry.oldFile);
  }
  // The writers remove their own new files.
}

bool FileReplacement::Add(const fs::path& target, std::string_view bytes) {
  lastAddError_ = 0;
  if (target.parent_path() != folder_.path() || !IsPlainName(target.filename().string()))
    throw std::logic_error("a replacement of a file outside the data folder: " + target.string());
  Entry entry;
  entry.name = target.filename().string();
  if (!entry.writer.Begin(folder_, target)) {
    lastAddError_ = entry.writer.BeginError();
    return false;
  }
  for (const Entry& other : entries_) {
    if (other.writer.target() == entry.writer.target())
      throw std::logic_error("one file added twice to a replacement: " + target.string());
  }
  entry.writer.Write(bytes);
  entry.writer.Finish();
  entry.size = bytes.size();
  entry.checksum = ContentChecksum(bytes);
  entries_.push_back(std::move(entry));
  return true;
}

void FileReplacement::Commit() {
  if (entries_.empty() || journalWritten_) return;
  if (entries_.size() == 1) {
    // One file is replaced by one rename: no journal is needed.
    entries_.front().writer.Commit();
    entries_.clear();
    return;
  }
  // No reader may see some of the files new and others old.
  FolderLock saveLock = TakeSaveLock(folder_);
  KeepOldFiles();
  WriteJournal();
  for (size_t i = 0; i < entries_.size(); ++i) {
    AtomicFileWriter& writer = entries_[i].writer;
    if (folder_.Rename(writer.temp(), writer.target()) != 0) {
      int err = errno;
      PutOldFilesBack(i);
      RaiseWriteError(err, kPlace);
    }
  }
  FinishAfterRenames();
  entries_.clear();
}

void FileReplacement::KeepOldFiles() {
  std::mt19937 random{std::random_device{}()};
  for (Entry& entry : entries_) {
    const fs::path& target = entry.writer.target();
    struct stat st {};
    if (folder_.Status(target, st, false) != 0) {
      if (errno != ENOENT) RaiseWriteError(errno, kPlace);
      continue;  // a new file: undoing it is removing it
    }
    entry.hadOldFile = true;
    for (int attempt = 0; attempt < 100 && entry.oldFile.empty(); ++attempt) {
      fs::path name = RandomSiblingName(target, random);
      if (folder_.Link(target, name) == 0)
        entry.oldFile = name;
      else if (errno != EEXIST)
        break;
    }
    if (!entry.oldFile.empty()) continue;
    // A file system without hard links gets a copy, flushed like a new file.
    std::optional<std::string> bytes = ReadWholeFile(folder_, target, kNoSizeLimit);
    if (!bytes) RaiseWriteError(EACCES, kPlace);
    AtomicFileWriter copy;
    if (!copy.Begin(folder_, target)) RaiseWriteError(copy.BeginError(), kPlace);
    copy.Write(*bytes);
    copy.Finish();
    entry.oldFile = copy.temp();
    copy.Release();
  }
}

void FileReplacement::WriteJournal() {
  std::vector<JournalEntry> journal;
  for (const Entry& entry : entries_) {
    journal.push_back({entry.name, entry.writer.temp().filename(),
                       entry.hadOldFile ? entry.oldFile.filename() : fs::path(), entry.size,
                       entry.checksum});
  }
  const fs::path path = JournalPath(folder_);
  AtomicFileWriter file;
  if (!file.Begin(folder_, path)) RaiseWriteError(file.BeginError(), kPlace);
  file.Write(EncodeJournal(journal));
  file.Finish();
  if (folder_.Rename(file.temp(), path) != 0) RaiseWriteError(errno, kPlace);
  file.Release();
  if (folder_.SyncFolder(FolderOf(path)) != 0) {
    // The journal may not be on disk, so nothing may be renamed on its
    // strength: the replacement ends here with every old file in place.
    int err = errno;
    folder_.Remove(path);
    RaiseWriteError(err, kPlace);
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
        allBack &= folder_.Rename(entry.oldFile, entry.writer.target()) == 0;
      else
        allBack &= folder_.Remove(entry.writer.target()) == 0;
    } else {
      allBack &= folder_.Remove(entry.writer.temp()) == 0;
      if (entry.hadOldFile) allBack &= folder_.Remove(entry.oldFile) == 0;
    }
  }
  // Whatever could not be put back, the next start-up puts back from the
  // journal, which stays until every folder is on disk.
  if (!allBack || SyncEachFolder(folder_, TargetFolders()) != 0) return;
  const fs::path journal = JournalPath(folder_);
  if (folder_.Remove(journal) == 0) folder_.SyncFolder(FolderOf(journal));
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
  if (int err = SyncEachFolder(folder_, TargetFolders()); err != 0) {
    folder_.NoteLateFailure(LateFailure("flushing the folder to disk", err));
    return;
  }
  // The old files go before the journal: a journal whose old files are gone
  // is still completed at start-up, as every new file is in place.
  for (const Entry& entry : entries_) {
    if (entry.hadOldFile && folder_.Remove(entry.oldFile) != 0) {
      folder_.NoteLateFailure(
          LateFailure("removing the old file " + entry.oldFile.string(), errno));
      return;
    }
  }
  const fs::path journal = JournalPath(folder_);
  if (folder_.Remove(journal) != 0) {
    folder_.NoteLateFailure(LateFailure("removing the journal " + journal.string(), errno));
    return;
  }
  if (folder_.SyncFolder(FolderOf(journal)) != 0)
    folder_.NoteLateFailure(LateFailure("flushing the folder to disk", errno));
}

void ReplaceFilesTogether(DataFolder& folder, const std::vector<NewFileContents>& files) {
  FileReplacement replacement(folder);
  for (const NewFileContents& file : files) {
    if (!replacement.Add(file.target, file.bytes))
      RaiseWriteError(replacement.ErrorOfLastAdd(), "ReplaceFilesTogether");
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
};

// A name as a message may show it.
std::string Shown(std::string_view name) {
  return PrintableUtf8(name);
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
  std::optional<std::string> bytes = ReadWholeFile(folder, journalPath, kMaxJournalSize);
  if (!bytes) throw DataFileError(rte::kAccessDenied, journalPath.string(), std::strerror(EACCES));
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
    file.target = FollowLinks(folder, folder.path() / name);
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
    resolved.push_back(std::move(file));
  }
  return resolved;
}

bool TargetHoldsNewBytes(DataFolder& folder, const ResolvedEntry& entry) {
  return HoldsNewBytes(folder, entry.target, entry.newSize, entry.newChecksum);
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
    if (Exists(folder, entry.newFile) && folder.Rename(entry.newFile, entry.target) != 0)
      complete = false;
  }
  if (!complete) {
    for (const ResolvedEntry& entry : *entries) {
      if (Exists(folder, entry.newFile) && folder.Remove(entry.newFile) != 0)
        RaiseWriteError(errno, kRecoverPlace);
      if (!entry.oldFile.empty() && Exists(folder, entry.oldFile)) {
        // The old file's second name goes back over the target (when both
        // still name the same file, the rename does nothing).
        if (folder.Rename(entry.oldFile, entry.target) != 0) RaiseWriteError(errno, kRecoverPlace);
      } else if (WasCreatedBySave(folder, entry)) {
        if (folder.Remove(entry.target) != 0) RaiseWriteError(errno, kRecoverPlace);
      }
    }
  }
  std::set<fs::path> folders;
  for (const ResolvedEntry& entry : *entries) folders.insert(FolderOf(entry.target));
  if (int err = SyncEachFolder(folder, folders); err != 0) RaiseWriteError(err, kRecoverPlace);
  for (const ResolvedEntry& entry : *entries) {
    if (!entry.oldFile.empty() && Exists(folder, entry.oldFile) &&
        folder.Remove(entry.oldFile) != 0)
      RaiseWriteError(errno, kRecoverPlace);
  }
  const fs::path journalPath = JournalPath(folder);
  if (folder.Remove(journalPath) != 0) RaiseWriteError(errno, kRecoverPlace);
  if (folder.SyncFolder(FolderOf(journalPath)) != 0) RaiseWriteError(errno, kRecoverPlace);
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
