#include "platform/file_replacement.h"

#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <set>
#include <stdexcept>

#include "platform/replacement_journal.h"
#include "platform/runtime_error.h"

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

bool HoldsNewBytes(DataFolder& folder, const JournalEntry& entry) {
  if (!Exists(folder, entry.target)) return false;
  std::optional<std::string> bytes = ReadWholeFile(folder, entry.target);
  return bytes && bytes->size() == entry.newSize && ContentChecksum(*bytes) == entry.newChecksum;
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

// The journal names a file of the data folder itself by its name alone, so
// that a folder moved (a disk mounted elsewhere) before the next start is
// still recovered; a file elsewhere (the end of a symbolic link) keeps its
// whole path.
fs::path AsJournalPath(DataFolder& folder, const fs::path& file) {
  if (file.empty() || file.parent_path() != folder.path()) return file;
  return file.filename();
}

fs::path FromJournalPath(DataFolder& folder, const fs::path& file) {
  if (file.empty() || file.is_absolute()) return file;
  return folder.path() / file;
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
  Entry entry;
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
  SyncTargetFolders();
  RemoveOldFilesAndJournal();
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
    std::optional<std::string> bytes = ReadWholeFile(folder_, target);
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
    journal.push_back({AsJournalPath(folder_, entry.writer.target()),
                       AsJournalPath(folder_, entry.writer.temp()),
                       AsJournalPath(folder_, entry.oldFile), entry.size, entry.checksum});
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

void FileReplacement::SyncTargetFolders() {
  if (int err = SyncEachFolder(folder_, TargetFolders()); err != 0) RaiseWriteError(err, kPlace);
}

void FileReplacement::RemoveOldFilesAndJournal() {
  // The old files go before the journal: a journal whose old files are gone
  // is still completed at start-up, as every new file is in place.
  for (const Entry& entry : entries_) {
    if (entry.hadOldFile && folder_.Remove(entry.oldFile) != 0) RaiseWriteError(errno, kPlace);
  }
  const fs::path journal = JournalPath(folder_);
  if (folder_.Remove(journal) != 0) RaiseWriteError(errno, kPlace);
  if (folder_.SyncFolder(FolderOf(journal)) != 0) RaiseWriteError(errno, kPlace);
}

void ReplaceFilesTogether(DataFolder& folder, const std::vector<NewFileContents>& files) {
  FileReplacement replacement(folder);
  for (const NewFileContents& file : files) {
    if (!replacement.Add(file.target, file.bytes))
      RaiseWriteError(replacement.ErrorOfLastAdd(), "ReplaceFilesTogether");
  }
  replacement.Commit();
}

void RecoverInterruptedReplacement(DataFolder& folder) {
  constexpr std::string_view kRecoverPlace = "RecoverInterruptedReplacement";
  const fs::path journalPath = JournalPath(folder);
  if (!Exists(folder, journalPath)) return;
  std::optional<std::string> bytes = ReadWholeFile(folder, journalPath);
  if (!bytes) RaiseRuntimeError(rte::kAccessDenied, kRecoverPlace);
  std::optional<std::vector<JournalEntry>> entries = DecodeJournal(*bytes);
  if (entries) {
    for (JournalEntry& entry : *entries) {
      entry.target = FromJournalPath(folder, entry.target);
      entry.newFile = FromJournalPath(folder, entry.newFile);
      entry.oldFile = FromJournalPath(folder, entry.oldFile);
    }
    // Completed when every new file is waiting or already in place; undone
    // otherwise (a failed replacement was being put back).
    bool complete = true;
    for (const JournalEntry& entry : *entries) {
      if (!Exists(folder, entry.newFile) && !HoldsNewBytes(folder, entry)) complete = false;
    }
    for (size_t i = 0; complete && i < entries->size(); ++i) {
      const JournalEntry& entry = (*entries)[i];
      if (Exists(folder, entry.newFile) && folder.Rename(entry.newFile, entry.target) != 0)
        complete = false;
    }
    if (!complete) {
      for (const JournalEntry& entry : *entries) {
        if (Exists(folder, entry.newFile) && folder.Remove(entry.newFile) != 0)
          RaiseWriteError(errno, kRecoverPlace);
        if (!entry.oldFile.empty() && Exists(folder, entry.oldFile)) {
          // The old file's second name goes back over the target (when both
          // still name the same file, the rename does nothing).
          if (folder.Rename(entry.oldFile, entry.target) != 0)
            RaiseWriteError(errno, kRecoverPlace);
        } else if (entry.oldFile.empty() && HoldsNewBytes(folder, entry)) {
          if (folder.Remove(entry.target) != 0) RaiseWriteError(errno, kRecoverPlace);
        }
      }
    }
    std::set<fs::path> folders;
    for (const JournalEntry& entry : *entries) folders.insert(FolderOf(entry.target));
    if (int err = SyncEachFolder(folder, folders); err != 0) RaiseWriteError(err, kRecoverPlace);
    for (const JournalEntry& entry : *entries) {
      if (!entry.oldFile.empty() && Exists(folder, entry.oldFile) &&
          folder.Remove(entry.oldFile) != 0)
        RaiseWriteError(errno, kRecoverPlace);
    }
  }
  // A journal that is not whole was never acted on: the renames start only
  // once it is complete on disk.
  if (folder.Remove(journalPath) != 0) RaiseWriteError(errno, kRecoverPlace);
  if (folder.SyncFolder(FolderOf(journalPath)) != 0) RaiseWriteError(errno, kRecoverPlace);
}

}  // namespace spokepad
