#include "storage/replacement_journal.h"

#include <charconv>

namespace spokepad {

namespace {

// The first version's journals hold the byte-at-a-time checksum; the second
// version differs in its checksum alone.
constexpr std::string_view kFirstHeader = "SPOKEPAD replacement journal 1\n";
constexpr std::string_view kHeader = "SPOKEPAD replacement journal 2\n";
constexpr std::string_view kTrailer = "end\n";
constexpr uint64_t kMaxFieldSize = 4096;

// A field is its length, a space, its bytes and a line feed, so that a path
// may hold any byte.
void PutField(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += ' ';
  out += field;
  out += '\n';
}

class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : rest_(bytes) {}
  bool Skip(std::string_view expected) {
    if (rest_.substr(0, expected.size()) != expected) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  std::optional<std::string> Field() {
    uint64_t size = 0;
    auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), size);
    if (ec != std::errc{} || end == rest_.data()) return std::nullopt;
    rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
    // No field of ours is longer than a file name; a longer one is not ours.
    if (size > kMaxFieldSize) return std::nullopt;
    if (!Skip(" ") || rest_.size() < size + 1 || rest_[size] != '\n') return std::nullopt;
    std::string field(rest_.substr(0, size));
    rest_.remove_prefix(size + 1);
    return field;
  }
  std::optional<uint64_t> Number() {
    std::optional<std::string> field = Field();
    if (!field) return std::nullopt;
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(field->data(), field->data() + field->size(), value);
    if (ec != std::errc{} || end != field->data() + field->size()) return std::nullopt;
    return value;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace

bool IsPlainName(std::string_view name) {
  constexpr size_t kMaxNameLength = 255;
  return !name.empty() && name.size() <= kMaxNameLength && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

namespace {

constexpr uint64_t kLaneMultiplier = 0x9E3779B97F4A7C15ull;

// Eight bytes as a number, lowest first, whatever the machine's byte order.
uint64_t WordAt(const char* p) {
  uint64_t word = 0;
  for (int i = 0; i < 8; ++i) word |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return word;
}

uint64_t Mixed(uint64_t lane, uint64_t word) {
  lane ^= word;
  lane *= kLaneMultiplier;
  return lane ^ (lane >> 29);
}

}  // namespace

uint64_t ContentChecksum(std::string_view bytes) {
  // Four lanes, so that the multiplications of one step do not wait for
  // each other; the last bytes short of eight are padded with zeros, the
  // length folded in at the end tells the padding from bytes of zero.
  uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                       0x082EFA98EC4E6C89ull};
  const char* p = bytes.data();
  size_t left = bytes.size();
  for (; left >= 32; p += 32, left -= 32) {
    for (size_t lane = 0; lane < 4; ++lane) lanes[lane] = Mixed(lanes[lane], WordAt(p + 8 * lane));
  }
  for (size_t lane = 0; left > 0; ++lane) {
    char last[8] = {};
    const size_t n = left < 8 ? left : 8;
    for (size_t i = 0; i < n; ++i) last[i] = p[i];
    lanes[lane] = Mixed(lanes[lane], WordAt(last));
    p += n;
    left -= n;
  }
  uint64_t hash = Mixed(lanes[0], bytes.size());
  for (size_t lane = 1; lane < 4; ++lane) hash = Mixed(hash, lanes[lane]);
  return Mixed(hash, 0);
}

uint64_t ChecksumOf(JournalChecksum kind, std::string_view bytes) {
  return kind == JournalChecksum::kByteAtATime ? ByteAtATimeChecksum(bytes)
                                               : ContentChecksum(bytes);
}

uint64_t ByteAtATimeChecksum(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string EncodeJournal(const std::vector<JournalEntry>& entries) {
  std::string out(kHeader);
  PutField(out, std::to_string(entries.size()));
  for (const JournalEntry& entry : entries) {
    PutField(out, entry.target.string());
    PutField(out, entry.newFile.string());
    PutField(out, entry.oldFile.string());
    PutField(out, std::to_string(entry.newSize));
    PutField(out, std::to_string(entry.newChecksum));
  }
  out += kTrailer;
  return out;
}

std::optional<std::vector<JournalEntry>> DecodeJournal(std::string_view bytes) {
  FieldReader reader(bytes);
  JournalChecksum kind = JournalChecksum::kWordAtATime;
  if (reader.Skip(kFirstHeader)) {
    kind = JournalChecksum::kByteAtATime;
  } else if (!reader.Skip(kHeader)) {
    return std::nullopt;
  }
  std::optional<uint64_t> count = reader.Number();
  // A replacement is of a handful of files; a larger count is no journal of ours.
  if (!count || *count == 0 || *count > 64) return std::nullopt;
  std::vector<JournalEntry> entries;
  for (uint64_t i = 0; i < *count; ++i) {
    std::optional<std::string> target = reader.Field();
    std::optional<std::string> newFile = reader.Field();
    std::optional<std::string> oldFile = reader.Field();
    std::optional<uint64_t> size = reader.Number();
    std::optional<uint64_t> checksum = reader.Number();
    if (!target || !newFile || !oldFile || !size || !checksum) return std::nullopt;
    if (target->empty() || newFile->empty()) return std::nullopt;
    entries.push_back({*target, *newFile, *oldFile, *size, *checksum, kind});
  }
  if (!reader.Skip(kTrailer) || !reader.AtEnd()) return std::nullopt;
  return entries;
}

}  // namespace spokepad
