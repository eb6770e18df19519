// A file given to import, or standard input for "-", read in pieces: the
// first piece tells the kind of file, and the readers take the rest piece
// by piece so they never hold the whole file. What is not a regular file
// (standard input, a pipe, a device) may never end: it is read up to a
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

enum class ImportFormat { Csv, Fit, Xml };

// The most bytes read from an input that is not a regular file.
inline constexpr uint64_t kMostStreamedBytes = uint64_t{1} << 30;

class ImportInput {
 public:
  ImportInput(const std::string& name, std::istream& standardInput,
              uint64_t streamedLimit = kMostStreamedBytes);

  // False when the file cannot be opened.
  bool opened() const { return in_ != nullptr; }
  // False when reading failed (not at the end of the file); readError()
  // then is the errno of the failed read (0 where the stream told none).
  // Also false past the limit, where the rest is not read.
  bool readable() const { return !failed_ && !tooLarge_; }
  int readError() const { return readError_; }
  // True when an input that is not a regular file held more than the limit.
  bool tooLarge() const { return tooLarge_; }
  uint64_t limit() const { return limit_; }

  // What the first bytes say the file is: FIT by its header's ".FIT", XML
  // (GPX, TCX) by a '<' after any byte-order mark and white space, else CSV.
  ImportFormat Sniff();

  // The next piece of the file, from its first byte: false at the end or on
  // a failure.
  bool NextPiece(std::string& piece);
  // The pieces from the first byte on, for the readers that take a
  // PieceSource; valid while this input lives.
  PieceSource Pieces();

 private:
  void ReadHead();
  // Reads the next bytes, at most `count`, counting them against the limit.
  bool ReadUpTo(std::string& into, size_t count);

  std::unique_ptr<std::ifstream> file_;
  std::istream* in_ = nullptr;
  std::string head_;
  bool headRead_ = false;
  bool headGiven_ = false;
  bool failed_ = false;
  int readError_ = 0;
  // None for a regular file, whose size is its own.
  uint64_t limit_ = 0;
  bool limited_ = false;
  uint64_t read_ = 0;
  bool tooLarge_ = false;
};

}  // namespace spokepad
