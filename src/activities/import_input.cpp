#include "activities/import_input.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <istream>

namespace spokepad {

namespace {

constexpr size_t kHeadSize = size_t{64} * 1024;
constexpr size_t kPieceSize = size_t{1024} * 1024;

}  // namespace

ImportInput::ImportInput(const std::string& name, std::istream& standardInput,
                         uint64_t streamedLimit)
    : limit_(streamedLimit) {
  if (name == "-") {
    in_ = &standardInput;
    limited_ = true;
    return;
  }
  file_ = std::make_unique<std::ifstream>(name, std::ios::binary);
  if (!*file_) return;
  in_ = file_.get();
  // A folder opens too, and fails at its first read, as it did before.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  limited_ =
      !error && !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status);
}

bool ImportInput::ReadUpTo(std::string& into, size_t count) {
  if (limited_) {
    // One byte past the limit tells a longer input from one of its size.
    count = static_cast<size_t>(std::min<uint64_t>(count, limit_ + 1 - read_));
  }
  into.resize(count);
  errno = 0;
  in_->read(into.data(), static_cast<std::streamsize>(count));
  into.resize(static_cast<size_t>(in_->gcount()));
  if (in_->bad()) {
    failed_ = true;
    // A folder given as the file opens, and fails here with EISDIR.
    readError_ = errno;
  }
  read_ += into.size();
  if (limited_ && read_ > limit_) {
    tooLarge_ = true;
    into.clear();
  }
  return !into.empty();
}

void ImportInput::ReadHead() {
  if (headRead_ || !in_) return;
  headRead_ = true;
  ReadUpTo(head_, kHeadSize);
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
    std::string().swap(head_);
    if (!piece.empty()) return true;
  }
  if (!in_ || failed_ || tooLarge_ || !*in_) return false;
  return ReadUpTo(piece, kPieceSize);
}

PieceSource ImportInput::Pieces() {
  return [this](std::string& piece) { return NextPiece(piece); };
}

}  // namespace spokepad
