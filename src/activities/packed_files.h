// The files inside a compressed file (gzip, bzip2, xz) or an archive (zip,
// tar, tar.gz), read one after another through libarchive as streams,
// never unpacked to disk. A compressed file alone holds one file, its own
// contents.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "activities/import_input.h"

struct archive;

namespace spokepad {

// Why reading a packed file stopped: the system's failure to read it (its
// errno: the file cannot be read) or its content (errno 0: a damaged
// archive).
struct PackedFailure {
  int systemError = 0;
  std::string why;
};

class PackedFiles {
 public:
  // A regular file on disk, read with seeks where the format wants them (a
  // zip by its central directory).
  static std::unique_ptr<PackedFiles> OfFile(const std::string& path);
  // The rest of another input from its first byte (standard input, a file
  // inside an archive), read as a stream.
  static std::unique_ptr<PackedFiles> OfInput(ImportInput& outer);
  ~PackedFiles();
  PackedFiles(const PackedFiles&) = delete;
  PackedFiles& operator=(const PackedFiles&) = delete;

  struct Member {
    // The path inside the archive; empty for the one file of a compressed
    // file, which has no name of its own.
    std::string path;
  };
  // The next regular file inside (folders and links are passed over); none
  // at the end or when the archive cannot be read on (see failure()).
  std::optional<Member> Next();
  // The bytes of the file Next gave, valid until the next call of Next.
  std::unique_ptr<InputBytes> MemberBytes();
  // Set once reading stopped on a failure, at opening or between files.
  const std::optional<PackedFailure>& failure() const { return failure_; }
  // What a failed read of a member's bytes means.
  PackedFailure FailureOfRead();

  struct Source;

 private:
  explicit PackedFiles(std::unique_ptr<Source> source);
  void Open();
  void Fail();

  std::unique_ptr<Source> source_;
  ::archive* archive_ = nullptr;
  std::optional<PackedFailure> failure_;
};

}  // namespace spokepad
