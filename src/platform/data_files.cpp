#include "platform/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/machine.h"
#include "platform/runtime_error.h"

namespace spokepad {
namespace fs = std::filesystem;

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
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

bool IsRegularFile(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<fs::path> FindDataFile(const fs::path& dir, std::string_view name) {
  // A name with a folder in it is no data file of the current directory.
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  fs::path exact = dir / std::string(name);
  if (IsRegularFile(exact)) return exact;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualIgnoringCase(entry, name) && IsRegularFile(it->path())) return it->path();
  }
  return std::nullopt;
}

fs::path DataFilePath(const Machine& ctx, std::string_view name) {
  if (auto found = FindDataFile(ctx.dataDir, name)) return *found;
  return ctx.dataDir / std::string(name);
}

bool IsReadOnlyFile(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool IsUnreadableFile(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IRUSR) == 0;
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

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  if (IsUnreadableFile(path)) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      RaiseRuntimeError(rte::kDiskRead, "ReadWholeFile");
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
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
    fd_ = other.fd_;
    flushed_ = other.flushed_;
    written_ = other.written_;
    faults_ = other.faults_;
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    other.fd_ = -1;
  }
  return *this;
}

bool AtomicFileWriter::Begin(const fs::path& target, WriteFaultPlan* faults) {
  Abandon();
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & S_IWUSR) == 0) return false;
  }
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // Keep the old file's permission bits; a new file gets the usual ones.
  mode_t mode = (st.st_mode != 0) ? (st.st_mode & 07777) : 0666;
  if (st.st_mode == 0) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  ::fchmod(fd, mode);
  fd_ = fd;
  flushed_ = false;
  written_ = 0;
  faults_ = faults;
  target_ = target;
  temp_ = pattern;
  return true;
}

void AtomicFileWriter::Fail(int err) {
  Abandon();
  (void)err;
  RaiseRuntimeError(rte::kDiskWrite, "AtomicFileWriter");
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) RaiseRuntimeError(rte::kFileNotOpen, "AtomicFileWriter::Write");
  flushed_ = false;
  while (!bytes.empty()) {
    size_t chunk = bytes.size();
    if (faults_ && faults_->failAfterBytes >= 0) {
      int64_t room = faults_->failAfterBytes - written_;
      if (room <= 0) Fail(ENOSPC);
      if (static_cast<int64_t>(chunk) > room) chunk = static_cast<size_t>(room);
    }
    ssize_t n = ::write(fd_, bytes.data(), chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    written_ += n;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void AtomicFileWriter::Flush() {
  if (fd_ < 0) RaiseRuntimeError(rte::kFileNotOpen, "AtomicFileWriter::Flush");
  if (::fsync(fd_) != 0) Fail(errno);
  flushed_ = true;
}

void AtomicFileWriter::Commit() {
  if (fd_ < 0) RaiseRuntimeError(rte::kFileNotOpen, "AtomicFileWriter::Commit");
  if (!flushed_) Flush();
  if (::close(fd_) != 0) {
    fd_ = -1;
    ::unlink(temp_.c_str());
    RaiseRuntimeError(rte::kDiskWrite, "AtomicFileWriter::Commit");
  }
  fd_ = -1;
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    RaiseRuntimeError(rte::kDiskWrite, "AtomicFileWriter::Commit");
  }
  fs::path dir = target_.parent_path();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
  }
}

}  // namespace spokepad
