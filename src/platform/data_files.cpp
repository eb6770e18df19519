#include "platform/data_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/folder_lock.h"
#include "platform/machine.h"
#include "platform/runtime_error.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

// Linux follows at most 40 links in one path; so do we.
constexpr int kMaxLinksFollowed = 40;

// Something stands at `path`: anything but a symbolic link that leads to
// nothing.
bool IsTaken(DataFolder& folder, const fs::path& path) {
  struct stat st {};
  if (folder.Status(path, st, false) != 0) return false;
  if (!S_ISLNK(st.st_mode)) return true;
  return folder.Status(path, st, true) == 0 || errno != ENOENT;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

[[noreturn]] void RaiseNotADataFile(const fs::path& path, int code, const std::string& reason) {
  throw DataFileError(code, path.string(), reason);
}

[[noreturn]] void RaiseTooLarge(const fs::path& path, uint64_t maxSize) {
  RaiseNotADataFile(
      path, rte::kDiskRead,
      "larger than such a file can be (more than " + std::to_string(maxSize) + " bytes)");
}

}  // namespace

bool FileNamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::optional<fs::path> FindDataFile(DataFolder& folder, std::string_view name) {
  // A name with a folder in it is no data file of the current directory.
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  fs::path exact = folder.path() / std::string(name);
  if (IsTaken(folder, exact)) return exact;
  for (const std::string& entry : folder.List(folder.path())) {
    fs::path candidate = folder.path() / entry;
    if (FileNamesMatch(entry, name) && IsTaken(folder, candidate)) return candidate;
  }
  return std::nullopt;
}

fs::path DataFilePath(const Machine& ctx, std::string_view name) {
  if (auto found = FindDataFile(ctx.dataFolder, name)) return *found;
  return ctx.dataFolder.path() / std::string(name);
}

bool IsReadOnlyFile(DataFolder& folder, const fs::path& path) {
  struct stat st {};
  return folder.Status(path, st, true) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

bool IsUnreadableFile(DataFolder& folder, const fs::path& path) {
  struct stat st {};
  return folder.Status(path, st, true) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IRUSR) == 0;
}

fs::path FollowLinks(DataFolder& folder, const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop < kMaxLinksFollowed; ++hop) {
    struct stat st {};
    if (folder.Status(current, st, false) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string target;
    if (folder.ReadLink(current, target) != 0) return current;
    fs::path next(target);
    current = (next.is_absolute() ? next : current.parent_path() / next).lexically_normal();
  }
  return current;
}

TextReader::TextReader(std::string bytes) : bytes_(std::move(bytes)) {
  size_t eof = bytes_.find('\x1a');
  end_ = eof == std::string::npos ? bytes_.size() : eof;
}

std::string TextReader::ReadLine() {
  return ReadLine(std::string::npos);
}

std::string TextReader::ReadLine(size_t maxChars) {
  std::string line;
  while (pos_ < end_) {
    char c = bytes_[pos_];
    if (c == '\r' || c == '\n') break;
    if (line.size() < maxChars) line.push_back(c);
    ++pos_;
  }
  if (pos_ < end_ && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < end_ && bytes_[pos_] == '\n') ++pos_;
  return line;
}

std::optional<int> OpenDataFileForReading(DataFolder& folder, const fs::path& path,
                                          uint64_t maxSize, uint64_t& size) {
  if (IsUnreadableFile(folder, path)) return std::nullopt;
  int fd = folder.OpenForReading(path);
  if (fd < 0) {
    int err = errno;
    // A name that cannot be opened as a file at all (a link loop, a socket,
    // a device without its driver) is no data file; any other refusal is
    // the file that cannot be opened, which the caller tells its own way.
    if (err == ELOOP || err == ENXIO || err == ENODEV || err == EISDIR || err == ENAMETOOLONG)
      RaiseNotADataFile(path, RuntimeErrorForErrno(err, false), std::strerror(err));
    return std::nullopt;
  }
  struct stat st {};
  if (folder.StatusOfOpenFile(fd, st) != 0) {
    int err = errno;
    folder.Close(fd);
    RaiseRuntimeError(RuntimeErrorForErrno(err, false), path.string());
  }
  if (!S_ISREG(st.st_mode)) {
    folder.Close(fd);
    RaiseNotADataFile(path, rte::kAccessDenied, "not a regular file (" + KindOf(st.st_mode) + ")");
  }
  if (static_cast<uint64_t>(st.st_size) > maxSize) {
    folder.Close(fd);
    RaiseTooLarge(path, maxSize);
  }
  size = static_cast<uint64_t>(st.st_size);
  return fd;
}

std::optional<std::string> ReadWholeFile(DataFolder& folder, const fs::path& path,
                                         uint64_t maxSize) {
  uint64_t size = 0;
  std::optional<int> fd = OpenDataFileForReading(folder, path, maxSize, size);
  if (!fd) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(size));
  char buffer[65536];
  for (;;) {
    ssize_t n = folder.Read(*fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      folder.Close(*fd);
      RaiseRuntimeError(RuntimeErrorForErrno(err, false), path.string());
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<uint64_t>(n) > maxSize) {
      folder.Close(*fd);
      RaiseTooLarge(path, maxSize);
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  // Every byte is in hand: a failing close of a file only read loses nothing.
  folder.Close(*fd);
  return bytes;
}

void RaiseWriteError(int err, std::string_view place) {
  throw RuntimeError(RuntimeErrorForErrno(err, true), std::string(place), err);
}

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept {
  *this = std::move(other);
}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
  if (this != &other) {
    Abandon();
    folder_ = other.folder_;
    fd_ = other.fd_;
    ownsTemp_ = other.ownsTemp_;
    finished_ = other.finished_;
    beginError_ = other.beginError_;
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    other.fd_ = -1;
    other.ownsTemp_ = false;
  }
  return *this;
}

bool AtomicFileWriter::Begin(DataFolder& folder, const fs::path& target) {
  Abandon();
  folder_ = &folder;
  finished_ = false;
  beginError_ = 0;
  target_ = FollowLinks(folder, target);
  struct stat st {};
  bool exists = folder.Status(target_, st, false) == 0;
  if (!exists && errno != ENOENT) {
    beginError_ = errno;
    return false;
  }
  if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0)) {
    beginError_ = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    return false;
  }
  fs::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + target_.filename().string() + ".XXXXXX")).string();
  int fd = folder.CreateUnique(pattern);
  if (fd < 0) {
    beginError_ = errno;
    return false;
  }
  fd_ = fd;
  ownsTemp_ = true;
  temp_ = pattern;
  // Keep the old file's permission bits; a new file gets the usual ones.
  mode_t mode = exists ? (st.st_mode & 07777) : 0666;
  if (!exists) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (folder.ChangeMode(fd_, mode) != 0) Fail(errno, "AtomicFileWriter::Begin");
  return true;
}

void AtomicFileWriter::Fail(int err, std::string_view place) {
  Abandon();
  RaiseWriteError(err, place);
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) RaiseRuntimeError(rte::kFileNotOpen, "AtomicFileWriter::Write");
  while (!bytes.empty()) {
    ssize_t n = folder_->Write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "AtomicFileWriter::Write");
    }
    // A write that takes nothing is a full disk that says so without errno.
    if (n == 0) Fail(ENOSPC, "AtomicFileWriter::Write");
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void AtomicFileWriter::Finish() {
  if (finished_) return;
  if (fd_ < 0) RaiseRuntimeError(rte::kFileNotOpen, "AtomicFileWriter::Finish");
  if (folder_->Sync(fd_) != 0) Fail(errno, "AtomicFileWriter::Finish");
  int fd = fd_;
  fd_ = -1;
  // A failed close may have lost bytes (some file systems report late
  // write errors only here); the descriptor is gone either way.
  if (folder_->Close(fd) != 0) Fail(errno, "AtomicFileWriter::Finish");
  finished_ = true;
}

void AtomicFileWriter::Commit() {
  Finish();
  {
    FolderLock saveLock = TakeSaveLock(*folder_);
    if (folder_->Rename(temp_, target_) != 0) Fail(errno, "AtomicFileWriter::Commit");
  }
  ownsTemp_ = false;
  fs::path dir = target_.parent_path();
  // The new file is in place and the save is done; only whether its name is
  // on disk yet is in doubt, which is told once the program is back on the
  // plain terminal.
  if (folder_->SyncFolder(dir.empty() ? fs::path(".") : dir) != 0) {
    folder_->NoteLateFailure("the save of " + target_.string() +
                             " is done, but flushing its folder to disk failed (" +
                             std::strerror(errno) + ")");
  }
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) {
    folder_->Close(fd_);
    fd_ = -1;
  }
  if (ownsTemp_) {
    folder_->Remove(temp_);
    ownsTemp_ = false;
  }
}

void AtomicFileWriter::Release() {
  ownsTemp_ = false;
}

}  // namespace spokepad
