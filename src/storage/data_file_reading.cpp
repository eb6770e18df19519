#include "storage/data_file_reading.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "storage/data_file_names.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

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

SystemResult<OpenDataFile> OpenDataFileForReading(DataFolder& folder, const fs::path& path,
                                                  uint64_t maxSize) {
  if (IsUnreadableFile(folder, path)) return SystemError{EACCES};
  SystemResult<int> opened = folder.OpenForReading(path);
  if (!opened) {
    int err = opened.error().number;
    // A name that cannot be opened as a file at all (a link loop, a socket,
    // a device without its driver) is no data file; any other refusal is
    // the file that cannot be opened, which the caller tells its own way.
    if (err == ELOOP || err == ENXIO || err == ENODEV || err == EISDIR || err == ENAMETOOLONG)
      RaiseNotADataFile(path, RuntimeErrorForErrno(err, FileAccess::Reading), std::strerror(err));
    return opened.error();
  }
  const int fd = *opened;
  SystemResult<struct stat> status = folder.StatusOfOpenFile(fd);
  if (!status) {
    (void)folder.Close(fd);
    RaiseFailedCall(status.error(), FileAccess::Reading, path.string());
  }
  if (!S_ISREG(status->st_mode)) {
    (void)folder.Close(fd);
    RaiseNotADataFile(path, rte::kAccessDenied,
                      "not a regular file (" + KindOf(status->st_mode) + ")");
  }
  if (static_cast<uint64_t>(status->st_size) > maxSize) {
    (void)folder.Close(fd);
    RaiseTooLarge(path, maxSize);
  }
  return OpenDataFile{fd, static_cast<uint64_t>(status->st_size)};
}

SystemResult<std::string> ReadWholeFile(DataFolder& folder, const fs::path& path,
                                        uint64_t maxSize) {
  SystemResult<OpenDataFile> file = OpenDataFileForReading(folder, path, maxSize);
  if (!file) return file.error();
  const int fd = file->fd;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(file->size));
  char buffer[65536];
  for (;;) {
    SystemResult<size_t> n = folder.Read(fd, buffer, sizeof buffer);
    if (!n) {
      if (n.error().number == EINTR) continue;
      (void)folder.Close(fd);
      RaiseFailedCall(n.error(), FileAccess::Reading, path.string());
    }
    if (*n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + *n > maxSize) {
      (void)folder.Close(fd);
      RaiseTooLarge(path, maxSize);
    }
    bytes.append(buffer, *n);
  }
  // Every byte is in hand: a failing close of a file only read loses nothing.
  (void)folder.Close(fd);
  return bytes;
}

}  // namespace spokepad
