// A file given to import, or standard input for "-", or a file inside a
// compressed file or an archive, read in pieces: the first piece tells the
// kind of file, and the readers take the rest piece by piece so they never
// hold the whole file. What is not a regular file (standard input, a pipe,
// a device, a file inside an archive) may never end: it is read up to a
// limit and refused past it.
#pragma once
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/piece_source.h"

namespace spokepad {

// Packed: compressed (gzip, bzip2, xz) or an archive (zip, tar), read as
// the files it holds.
enum class ImportFormat { Csv, Fit, Xml, Packed };

// The most bytes read from an input that is not a regular file.
inline constexpr uint64_t kMostStreamedBytes = uint64_t{1} << 30;

// Where an input's bytes come from.
class InputBytes {
 public:
  struct Outcome {
    size_t count = 0;     // bytes given; 0 at the end
    bool failed = false;  // the reading failed; the count is what came before
    int error = 0;        // the errno of the failure, 0 where none was told
    std::string why;      // the failure in words where there is no errno
  };
  virtual ~InputBytes() = default;
  virtual Outcome Read(char* into, size_t count) = 0;
};

// The bytes of a file already in memory (read whole on one thread, to be
// read again on another), shared and never changed.
std::unique_ptr<InputBytes> BytesInMemory(std::shared_ptr<const std::string> bytes);

class ImportInput {
 public:
  ImportInput(const std::string& name, std::istream& standardInput,
              uint64_t streamedLimit = kMostStreamedBytes);
  // Bytes that are no regular file (a file inside an archive), read up to
  // the limit.
  ImportInput(std::unique_ptr<InputBytes> bytes, uint64_t streamedLimit);
  ~ImportInput();
  ImportInput(const ImportInput&) = delete;
  ImportInput& operator=(const ImportInput&) = delete;

  // False when the file cannot be opened.
  bool opened() const { return bytes_ != nullptr; }
  // False when reading failed (not at the end of the file); readError()
  // then is the errno of the failed read (0 where the source told none).
  // Also false past the limit, where the rest is not read.
  bool readable() const { return !failed_ && !tooLarge_; }
  int readError() const { return readError_; }
  // The failure in words, where the source gave words and no errno (a
  // damaged archive).
  const std::string& readFailure() const { return readWhy_; }
  // True when the reading failed on the content, not on the system (a
  // damaged archive around the file): a problem of the file, not of reading.
  bool damaged() const { return failed_ && readError_ == 0 && !readWhy_.empty(); }
  // True when an input that is not a regular file held more than the limit.
  bool tooLarge() const { return tooLarge_; }
  uint64_t limit() const { return limit_; }

  // What the first bytes say the file is: FIT by its header's ".FIT",
  // compressed or archived by the magic of gzip, bzip2, xz, zip or tar, XML
  // (GPX, TCX) by a '<' after any byte-order mark and white space, else CSV.
  ImportFormat Sniff();
  // For XML: false when the first bytes show a root element that is neither
  // GPX nor TCX (true where the root lies beyond them).
  bool XmlRootIsActivity();

  // The next piece of the file, from its first byte: false at the end or on
  // a failure.
  bool NextPiece(std::string& piece);
  // The pieces from the first byte on, for the readers that take a
  // PieceSource; valid while this input lives.
  PieceSource Pieces();

  // The whole input, where it ends soundly within `most` bytes (no read
  // failure, within the limit): true, `whole` holds it and the input is at
  // its end. Else false and nothing is lost: NextPiece gives the bytes read
  // so far again, in the pieces it would have given them. Only before the
  // first piece is taken.
  bool ReadWhole(std::string& whole, size_t most);

 private:
  void ReadHead();
  // Reads the next bytes, at most `count`, counting them against the limit.
  bool ReadUpTo(std::string& into, size_t count);

  std::unique_ptr<InputBytes> bytes_;
  std::string head_;
  // What ReadWhole read past the head and gave back, to be given first.
  std::string givenBack_;
  size_t givenBackAt_ = 0;
  bool headRead_ = false;
  bool headGiven_ = false;
  bool ended_ = false;
  bool failed_ = false;
  int readError_ = 0;
  std::string readWhy_;
  // None for a regular file, whose size is its own.
  uint64_t limit_ = 0;
  bool limited_ = false;
  uint64_t read_ = 0;
  bool tooLarge_ = false;
};

}  // namespace spokepad
