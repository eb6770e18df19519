// A file given to import, or standard input for "-", read in pieces: the
// first piece tells the kind of file, and the readers of large kinds take
// the rest piece by piece so they never hold the whole file.
#pragma once
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace spokepad {

enum class ImportFormat { Csv, Fit, Xml };

class ImportInput {
 public:
  ImportInput(const std::string& name, std::istream& standardInput);

  // False when the file cannot be opened.
  bool opened() const { return in_ != nullptr; }
  // False when reading failed (not at the end of the file); readError()
  // then is the errno of the failed read (0 where the stream told none).
  bool readable() const { return !failed_; }
  int readError() const { return readError_; }

  // What the first bytes say the file is: FIT by its header's ".FIT", XML
  // (GPX, TCX) by a '<' after any byte-order mark and white space, else CSV.
  ImportFormat Sniff();

  // The next piece of the file, from its first byte: false at the end or on
  // a failure.
  bool NextPiece(std::string& piece);
  // The rest of the file whole (for the kinds whose files are small).
  bool ReadRest(std::string& bytes);

 private:
  void ReadHead();

  std::unique_ptr<std::ifstream> file_;
  std::istream* in_ = nullptr;
  std::string head_;
  bool headRead_ = false;
  bool headGiven_ = false;
  bool failed_ = false;
  int readError_ = 0;
};

}  // namespace spokepad
