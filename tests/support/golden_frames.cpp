/*
 * Checks a frame by comparing its hash, as text, with the entry of that name in a table file.
 * MatchesGoldenFrame saves the picture if asked, hashes it, then either rewrites the table through
 * Record or looks the name up in Committed. Recording reads the file afresh under a lock, while
 * comparing uses one copy read on first use and kept for the process.
 */
#include "support/golden_frames.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

#include "support/golden_update.h"
#include "support/kept_pictures.h"

namespace spokepad::test {

namespace {

constexpr const char* kTablePath = SPOKEPAD_GOLDEN_TABLE;
constexpr const char* kHeader =
    "# Golden frames: name and 64-bit FNV-1a hash of the indexed raster (width,\n"
    "# height, two-colour flag, pixels). Written by SPOKEPAD_UPDATE_GOLDENS=1.\n";

using Table = std::map<std::string, std::string, std::less<>>;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The message takes its reason from errno, so call this straight after the call that failed.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + " " + kTablePath + ": " + std::strerror(errno));
}

// Hashes are compared as text, so leading zeros are kept: 0x1a becomes 000000000000001a, 16 digits
// plus the terminating null in 17 bytes.
std::string HashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string ReadAll(int fd) {
  std::string content;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) Fail("cannot read");
    if (got == 0) return content;
    content.append(buffer, static_cast<size_t>(got));
  }
}

// Fields are split at white space, so a name must not contain any or begin with '#'. When a name
// appears twice, the later line wins.
Table Parse(const std::string& content) {
  Table table;
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    std::string hash;
    if (!(fields >> name >> hash)) throw std::runtime_error("bad line in golden table: " + line);
    table[name] = hash;
  }
  return table;
}

// Every test process may record at the same time (ctest -j): the table is
// read, changed and written back under an exclusive lock.
void Record(std::string_view name, const std::string& hash) {
  FileDescriptor fd(open(kTablePath, O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (fd.get() < 0) Fail("cannot open");
  if (flock(fd.get(), LOCK_EX) != 0) Fail("cannot lock");
  // Parsing comes before the truncation, so a bad line throws while the table is still whole. The
  // map writes names in sorted order, which keeps diffs small.
  Table table = Parse(ReadAll(fd.get()));
  table[std::string(name)] = hash;
  std::string content = kHeader;
  for (const auto& [entry, value] : table) content += entry + " " + value + "\n";
  if (ftruncate(fd.get(), 0) != 0) Fail("cannot truncate");
  size_t written = 0;
  while (written < content.size()) {
    // ReadAll left the file offset at the old end, so the position is given explicitly; a plain
    // write would leave a gap of zeros at the front.
    const ssize_t n = pwrite(fd.get(), content.data() + written, content.size() - written,
                             static_cast<off_t>(written));
    if (n < 0) Fail("cannot write");
    written += static_cast<size_t>(n);
  }
}

// A table that cannot be opened counts as empty, so comparisons then fail with "no golden frame".
const Table& Committed() {
  static const Table table = [] {
    FileDescriptor fd(open(kTablePath, O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return Table{};
    return Parse(ReadAll(fd.get()));
  }();
  return table;
}

}  // namespace

uint64_t FrameHash(const Framebuffer& frame) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  auto add = [&hash](uint8_t byte) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  };
  // The low byte goes first whatever the machine's byte order: a width of 640 (0x280) adds 80, 02,
  // 00, 00. Hashing the size keeps a 2x3 frame apart from a 3x2 one with the same pixels.
  for (int value : {frame.width, frame.height}) {
    for (int shift = 0; shift < 32; shift += 8) add(static_cast<uint8_t>(value >> shift));
  }
  add(frame.twoColour ? 1 : 0);
  for (uint8_t pixel : frame.pixels) add(pixel);
  return hash;
}

::testing::AssertionResult MatchesGoldenFrame(std::string_view name, const Framebuffer& frame) {
  // Comes before the comparison, so that a frame that fails can be looked at too.
  KeepPicture(frame, name);
  const std::string hash = HashText(FrameHash(frame));
  if (UpdatingGoldens()) {
    Record(name, hash);
    return ::testing::AssertionSuccess();
  }
  const auto entry = Committed().find(name);
  const std::string howTo =
      std::string("; if the drawing was meant to change, run the tests with ") +
      "SPOKEPAD_UPDATE_GOLDENS=1 and commit " + kTablePath +
      " (SPOKEPAD_PICTURES=<folder> saves the frames to look at)";
  if (entry == Committed().end())
    return ::testing::AssertionFailure() << "no golden frame \"" << name << "\"" << howTo;
  if (entry->second != hash)
    return ::testing::AssertionFailure()
           << "frame \"" << name << "\" (" << frame.width << "x" << frame.height << ") hashes to "
           << hash << ", its golden is " << entry->second << howTo;
  return ::testing::AssertionSuccess();
}

}  // namespace spokepad::test
