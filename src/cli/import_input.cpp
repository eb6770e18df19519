/*
 * Gives out a file or standard input piece by piece, while letting its first 64 KiB be looked at
 * beforehand. Sniff and NextPiece share that head through ReadHead, which reads it once. NextPiece
 * hands the head over and empties it, so Sniff has to come before the first NextPiece or it finds
 * nothing and answers Csv.
 */
#include "cli/import_input.h"

#include <cerrno>
#include <istream>

namespace spokepad {

namespace {

constexpr size_t kHeadSize = 64 * 1024;
constexpr size_t kPieceSize = 1024 * 1024;

bool ReadUpTo(std::istream& in, std::string& into, size_t count, bool& failed, int& error) {
  into.resize(count);
  errno = 0;
  in.read(into.data(), static_cast<std::streamsize>(count));
  into.resize(static_cast<size_t>(in.gcount()));
  // A short read at the end of the file sets only eofbit and failbit, so badbit alone means a
  // failure.
  if (in.bad()) {
    failed = true;
    // A folder given as the file opens, and fails here with EISDIR.
    error = errno;
  }
  return !into.empty();
}

}  // namespace

ImportInput::ImportInput(const std::string& name, std::istream& standardInput) {
  if (name == "-") {
    in_ = &standardInput;
    return;
  }
  file_ = std::make_unique<std::ifstream>(name, std::ios::binary);
  if (*file_) in_ = file_.get();
}

void ImportInput::ReadHead() {
  if (headRead_ || !in_) return;
  headRead_ = true;
  ReadUpTo(*in_, head_, kHeadSize, failed_, readError_);
}

ImportFormat ImportInput::Sniff() {
  ReadHead();
  const std::string_view head = head_;
  if (head.size() >= 12 && (head[0] == 12 || head[0] == 14) && head.substr(8, 4) == ".FIT") {
    return ImportFormat::Fit;
  }
  std::string_view rest = head;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  const size_t first = rest.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && rest[first] == '<') return ImportFormat::Xml;
  return ImportFormat::Csv;
}

bool ImportInput::NextPiece(std::string& piece) {
  ReadHead();
  if (!headGiven_) {
    headGiven_ = true;
    piece = head_;
    // Swapping with an empty string frees the head's memory, which clear() would normally keep.
    std::string().swap(head_);
    if (!piece.empty()) return true;
  }
  if (!in_ || failed_ || !*in_) return false;
  return ReadUpTo(*in_, piece, kPieceSize, failed_, readError_);
}

bool ImportInput::ReadRest(std::string& bytes) {
  bytes.clear();
  std::string piece;
  while (NextPiece(piece)) bytes += piece;
  return !failed_;
}

}  // namespace spokepad
