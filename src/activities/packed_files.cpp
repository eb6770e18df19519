/*
 * Steps through the regular files of an archive or compressed file with libarchive and gives the
 * bytes of each as a source for an input of its own. A Source feeds the library through callbacks,
 * from a descriptor or from an outer ImportInput, which lets archives nest. Listing and reading
 * share one archive handle, so a member's bytes must be read before the next member is asked for.
 * When something fails, what the Source remembered decides whether it is told as a system error or
 * as damage.
 */
#include "activities/packed_files.h"

#include <archive.h>  // its types and constants; the functions come from Archives()
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "activities/archive_library.h"

namespace spokepad {

// Where libarchive's bytes come from: a file descriptor, or the pieces of
// another input. Either way a failure of the source itself is remembered,
// so that it is told as the system's and not as a damaged archive.
struct PackedFiles::Source {
  int fd = -1;
  // Borrowed, so it must outlive this Source, while fd is owned and closed by the destructor.
  // OfInput sets this one, OfFile the other.
  ImportInput* outer = nullptr;
  std::string buffer;
  int systemError = 0;
  bool outerFailed = false;

  ~Source() {
    if (fd >= 0) ::close(fd);
  }
  Source() = default;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  static la_ssize_t Read(::archive* /*archive*/, void* data, const void** bytes) {
    auto& self = *static_cast<Source*>(data);
    if (self.outer) {
      // NextPiece gives false both at the end and on a failure, and readable() tells them apart.
      // At the end the emptied buffer makes the callback return 0, which libarchive takes as the
      // end.
      if (!self.outer->NextPiece(self.buffer)) {
        if (!self.outer->readable()) {
          self.outerFailed = true;
          return ARCHIVE_FATAL;
        }
        self.buffer.clear();
      }
      *bytes = self.buffer.data();
      return static_cast<la_ssize_t>(self.buffer.size());
    }
    constexpr size_t kBlock = size_t{64} * 1024;
    self.buffer.resize(kBlock);
    ssize_t count = 0;
    do {
      count = ::read(self.fd, self.buffer.data(), kBlock);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
      self.systemError = errno;
      return ARCHIVE_FATAL;
    }
    *bytes = self.buffer.data();
    return count;
  }

  static la_int64_t Seek(::archive* /*archive*/, void* data, la_int64_t offset, int whence) {
    auto& self = *static_cast<Source*>(data);
    const off_t at = ::lseek(self.fd, offset, whence);
    if (at < 0) {
      self.systemError = errno;
      return ARCHIVE_FATAL;
    }
    return at;
  }
};

namespace {

// The reader's own member inside the archive; the archive reads on.
class MemberBytesOf final : public InputBytes {
 public:
  explicit MemberBytesOf(PackedFiles& files, ::archive* archive)
      : files_(files), archive_(archive) {}

  Outcome Read(char* into, size_t count) override {
    Outcome outcome;
    const la_ssize_t got = Archives().read_data(archive_, into, count);
    if (got >= 0) {
      outcome.count = static_cast<size_t>(got);
      return outcome;
    }
    outcome.failed = true;
    PackedFailure failure = files_.FailureOfRead();
    outcome.error = failure.systemError;
    // Words go along only without an errno, since ImportInput::damaged() tells a damaged archive
    // by that pair.
    if (failure.systemError == 0) outcome.why = std::move(failure.why);
    return outcome;
  }

 private:
  PackedFiles& files_;
  ::archive* archive_;
};

}  // namespace

PackedFiles::PackedFiles(std::unique_ptr<Source> source) : source_(std::move(source)) {}

PackedFiles::~PackedFiles() {
  // The archive still points at the Source, which is destroyed after this body.
  if (archive_) Archives().read_free(archive_);
}

std::unique_ptr<PackedFiles> PackedFiles::OfFile(const std::string& path) {
  auto source = std::make_unique<Source>();
  source->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::unique_ptr<PackedFiles> files(new PackedFiles(std::move(source)));
  if (files->source_->fd < 0) {
    // The caller gets an object even so; Next() sees failure_ and returns before it touches the
    // archive, which was not set up.
    files->failure_ = PackedFailure{errno, std::strerror(errno)};
    return files;
  }
  files->Open();
  return files;
}

std::unique_ptr<PackedFiles> PackedFiles::OfInput(ImportInput& outer) {
  auto source = std::make_unique<Source>();
  source->outer = &outer;
  std::unique_ptr<PackedFiles> files(new PackedFiles(std::move(source)));
  files->Open();
  return files;
}

void PackedFiles::Open() {
  const ArchiveLibrary& lib = Archives();
  archive_ = lib.read_new();
  if (!archive_) throw std::bad_alloc();
  lib.read_support_filter_all(archive_);
  lib.read_support_format_zip(archive_);
  lib.read_support_format_tar(archive_);
  lib.read_support_format_gnutar(archive_);
  // A compressed file that is no archive: its one file.
  lib.read_support_format_raw(archive_);
  lib.read_set_callback_data(archive_, source_.get());
  lib.read_set_read_callback(archive_, &Source::Read);
  // An outer input cannot go back, so it gets no seek callback and the archive is read as a
  // stream.
  if (source_->fd >= 0) lib.read_set_seek_callback(archive_, &Source::Seek);
  if (lib.read_open1(archive_) != ARCHIVE_OK) Fail();
}

PackedFailure PackedFiles::FailureOfRead() {
  // The source's failures come first: libarchive got a bare fatal code for them, and they would
  // otherwise be told as damage.
  if (source_->systemError != 0) {
    return {source_->systemError, std::strerror(source_->systemError)};
  }
  if (source_->outerFailed) {
    // The archive around this one failed: its failure, whatever it was.
    const ImportInput& outer = *source_->outer;
    // Excess sets no errno in the outer input, so without this test it would end as EIO below.
    if (outer.tooLarge()) return {EFBIG, std::strerror(EFBIG)};
    if (outer.readError() != 0) return {outer.readError(), std::strerror(outer.readError())};
    if (!outer.readFailure().empty()) return {0, outer.readFailure()};
    return {EIO, std::strerror(EIO)};
  }
  const char* why = Archives().error_string(archive_);
  return {0, std::string("damaged archive: ") + (why ? why : "unknown problem")};
}

void PackedFiles::Fail() {
  failure_ = FailureOfRead();
}

std::optional<PackedFiles::Member> PackedFiles::Next() {
  if (failure_) return std::nullopt;
  const ArchiveLibrary& lib = Archives();
  for (;;) {
    archive_entry* entry = nullptr;
    const int status = lib.read_next_header(archive_, &entry);
    if (status == ARCHIVE_EOF) return std::nullopt;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      Fail();
      return std::nullopt;
    }
    if (lib.entry_filetype(entry) != AE_IFREG) continue;
    Member member;
    // The raw format has no real name for its one file; the empty path makes the walk over the
    // sources use the container's name.
    if (lib.format(archive_) != ARCHIVE_FORMAT_RAW) {
      const char* path = lib.entry_pathname(entry);
      // The name may not be expressible in the current locale; then the UTF-8 form is tried, and
      // "?" stands in when both are missing.
      if (!path) path = lib.entry_pathname_utf8(entry);
      member.path = path ? path : "?";
    }
    return member;
  }
}

std::unique_ptr<InputBytes> PackedFiles::MemberBytes() {
  return std::make_unique<MemberBytesOf>(*this, archive_);
}

}  // namespace spokepad
