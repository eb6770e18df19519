/*
 * Reads one import input from its first byte on, in pieces, and tells its format from a buffered
 * head. The checks of the format look at the head without using it up; the piece reader then hands
 * it out before anything else. Fresh bytes come through one routine that counts them against the
 * limit and sets the flags for end, failure and excess, which stay set. The format must be asked
 * before the first piece is taken, since the head is gone after that.
 */
#include "activities/import_input.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <istream>

namespace spokepad {

namespace {

constexpr size_t kHeadSize = size_t{64} * 1024;
constexpr size_t kPieceSize = size_t{1024} * 1024;

// A file on disk or standard input, read through its stream.
class StreamBytes final : public InputBytes {
 public:
  explicit StreamBytes(std::istream& in) : in_(in) {}
  // file_ is declared before in_ and so is set first; with the two fields swapped, in_ would be
  // bound through a pointer not yet set.
  explicit StreamBytes(std::unique_ptr<std::ifstream> file) : file_(std::move(file)), in_(*file_) {}

  Outcome Read(char* into, size_t count) override {
    Outcome outcome;
    // A read that reached the end left the stream's fail bit set, so the next call gives a count
    // of 0, the sign of the end.
    if (!in_) return outcome;
    errno = 0;
    in_.read(into, static_cast<std::streamsize>(count));
    outcome.count = static_cast<size_t>(in_.gcount());
    // A short read at the end sets the eof and fail bits but not the bad bit, so it does not count
    // as a failure.
    if (in_.bad()) {
      outcome.failed = true;
      // A folder given as the file opens, and fails here with EISDIR.
      outcome.error = errno;
    }
    return outcome;
  }

 private:
  std::unique_ptr<std::ifstream> file_;
  std::istream& in_;
};

class MemoryBytes final : public InputBytes {
 public:
  explicit MemoryBytes(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}

  Outcome Read(char* into, size_t count) override {
    Outcome outcome;
    outcome.count = std::min(count, bytes_->size() - at_);
    std::copy_n(bytes_->data() + at_, outcome.count, into);
    at_ += outcome.count;
    return outcome;
  }

 private:
  std::shared_ptr<const std::string> bytes_;
  size_t at_ = 0;
};

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The later tests check the length first, since substr throws when its start lies past the end;
// the tar test needs 262 bytes. A plain text may begin with BZh, so the bytes after the level
// digit must match too.
bool IsPacked(std::string_view head) {
  constexpr size_t kTarMagicAt = 257;
  return StartsWith(head, "\x1F\x8B") || StartsWith(head, "PK\x03\x04") ||
         StartsWith(head, "PK\x05\x06") ||
         StartsWith(head,
                    "\xFD"
                    "7zXZ") ||
         (StartsWith(head, "BZh") && head.size() >= 10 && head.substr(4, 6) == "1AY&SY") ||
         (head.size() >= kTarMagicAt + 5 && head.substr(kTarMagicAt, 5) == "ustar");
}

}  // namespace

std::unique_ptr<InputBytes> BytesInMemory(std::shared_ptr<const std::string> bytes) {
  return std::make_unique<MemoryBytes>(std::move(bytes));
}

ImportInput::ImportInput(const std::string& name, std::istream& standardInput,
                         uint64_t streamedLimit)
    : limit_(streamedLimit) {
  if (name == "-") {
    bytes_ = std::make_unique<StreamBytes>(standardInput);
    limited_ = true;
    return;
  }
  auto file = std::make_unique<std::ifstream>(name, std::ios::binary);
  if (!*file) return;
  bytes_ = std::make_unique<StreamBytes>(std::move(file));
  // A folder opens too, and fails at its first read, as it did before.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  limited_ =
      !error && !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status);
}

ImportInput::ImportInput(std::unique_ptr<InputBytes> bytes, uint64_t streamedLimit)
    : bytes_(std::move(bytes)), limit_(streamedLimit), limited_(true) {}

ImportInput::~ImportInput() = default;

bool ImportInput::ReadUpTo(std::string& into, size_t count) {
  // With a limit of 10 and 8 bytes read, at most 3 are asked for; if all 3 come, read_ is 11 and
  // the input is too large.
  if (limited_) {
    // One byte past the limit tells a longer input from one of its size.
    count = static_cast<size_t>(std::min<uint64_t>(count, limit_ + 1 - read_));
  }
  into.resize(count);
  size_t filled = 0;
  // A source may give fewer bytes than asked, so it is asked again until the piece is full. An
  // input that just fills the piece shows its end at the next call.
  while (filled < count && !ended_ && !failed_) {
    InputBytes::Outcome outcome = bytes_->Read(into.data() + filled, count - filled);
    filled += outcome.count;
    if (outcome.failed) {
      // The bytes before the failure still go out, unless they pass the limit; the next call gives
      // false.
      failed_ = true;
      readError_ = outcome.error;
      readWhy_ = std::move(outcome.why);
    } else if (outcome.count == 0) {
      ended_ = true;
    }
  }
  into.resize(filled);
  read_ += into.size();
  if (limited_ && read_ > limit_) {
    tooLarge_ = true;
    into.clear();
  }
  return !into.empty();
}

void ImportInput::ReadHead() {
  if (headRead_ || !bytes_) return;
  headRead_ = true;
  ReadUpTo(head_, kHeadSize);
}

ImportFormat ImportInput::Sniff() {
  ReadHead();
  const std::string_view head = head_;
  if (head.size() >= 12 && (head[0] == 12 || head[0] == 14) && head.substr(8, 4) == ".FIT") {
    return ImportFormat::Fit;
  }
  if (IsPacked(head)) return ImportFormat::Packed;
  std::string_view rest = head;
  if (StartsWith(rest, "\xEF\xBB\xBF")) rest.remove_prefix(3);
  const size_t first = rest.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && rest[first] == '<') return ImportFormat::Xml;
  return ImportFormat::Csv;
}

// Answers false only for a root name seen in full; an absent or cut-off tag gives true.
bool ImportInput::XmlRootIsActivity() {
  ReadHead();
  std::string_view rest = head_;
  // Past the declaration, comments, processing instructions and the
  // document type, the first tag is the root.
  for (;;) {
    const size_t open = rest.find('<');
    if (open == std::string_view::npos || open + 1 >= rest.size()) return true;
    rest.remove_prefix(open + 1);
    if (rest[0] != '?' && rest[0] != '!') break;
  }
  const size_t end = rest.find_first_of(" \t\r\n/>");
  if (end == std::string_view::npos) return true;
  std::string_view name = rest.substr(0, end);
  if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
    name.remove_prefix(colon + 1);
  }
  return name == "gpx" || name == "TrainingCenterDatabase";
}

bool ImportInput::NextPiece(std::string& piece) {
  ReadHead();
  if (!headGiven_) {
    headGiven_ = true;
    piece = head_;
    std::string().swap(head_);
    if (!piece.empty()) return true;
  }
  if (givenBackAt_ < givenBack_.size()) {
    // The same pieces as the first reading's: the readers count markup by
    // pieces, and a bigger one would read differently.
    const size_t count = std::min(kPieceSize, givenBack_.size() - givenBackAt_);
    piece.assign(givenBack_, givenBackAt_, count);
    givenBackAt_ += count;
    if (givenBackAt_ == givenBack_.size()) std::string().swap(givenBack_);
    return true;
  }
  if (!bytes_ || failed_ || tooLarge_ || ended_) return false;
  return ReadUpTo(piece, kPieceSize);
}

bool ImportInput::ReadWhole(std::string& whole, size_t most) {
  ReadHead();
  whole.clear();
  if (headGiven_ || !bytes_) return false;
  std::string rest;
  std::string piece;
  // An input of exactly `most` bytes may need one more read to show its end, so the test lets
  // equality through. A longer one is read past `most` by at most one piece.
  while (!ended_ && !failed_ && !tooLarge_ && head_.size() + rest.size() <= most &&
         ReadUpTo(piece, kPieceSize)) {
    rest += piece;
  }
  if (ended_ && !failed_ && !tooLarge_ && head_.size() + rest.size() <= most) {
    whole.reserve(head_.size() + rest.size());
    whole = head_;
    whole += rest;
    headGiven_ = true;
    std::string().swap(head_);
    return true;
  }
  // head_ is left in place, so NextPiece gives the head, then these bytes, then what the source
  // still holds.
  givenBack_ = std::move(rest);
  givenBackAt_ = 0;
  return false;
}

PieceSource ImportInput::Pieces() {
  return [this](std::string& piece) { return NextPiece(piece); };
}

}  // namespace spokepad
