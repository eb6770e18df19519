// Data files in the data directory: names matched without regard to case,
// text read the way the PC program read it, and rewrites that replace a file
// only once the new one is whole on disk.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace spokepad {

struct Machine;

// The existing regular file in `dir` whose name equals `name` without regard
// to case (an exact match wins), if any.
std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& dir,
                                                  std::string_view name);
// The path to use for `name`: the existing file of any spelling, else `name`.
std::filesystem::path DataFilePath(const Machine& ctx, std::string_view name);

// The read-only attribute of the PC's files: a file without its owner's write bit. Checked
// from the mode bits, so the answer is the same for every user, root included.
bool IsReadOnlyFile(const std::filesystem::path& path);
// A file without its owner's read bit cannot be opened for reading.
bool IsUnreadableFile(const std::filesystem::path& path);

// A text file read whole when it is opened. Lines end at CR LF, CR or LF;
// byte 26 ends the text.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::string bytes);
  bool AtEnd() const { return pos_ >= end_; }
  // The next line without its line end.
  std::string ReadLine();
  // The first maxChars characters of the next line; the rest is skipped.
  std::string ReadLine(size_t maxChars);

 private:
  std::string bytes_;
  size_t pos_ = 0;
  size_t end_ = 0;
};

// Opens `path` and reads all of it; nullopt when it cannot be opened. A read
// that fails after the open is the run-time error 100.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// For tests: make writes fail after so many bytes, as a full disk does.
struct WriteFaultPlan {
  int64_t failAfterBytes = -1;  // negative: never
};

// Writes a new version of a file beside it and renames it over the old one.
// Until Commit the old file is untouched; a failed write leaves it whole.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;

  // False when the file cannot be created: its folder refuses a new file, or
  // the existing file is read-only or is no regular file.
  bool Begin(const std::filesystem::path& target, WriteFaultPlan* faults = nullptr);
  bool IsOpen() const { return fd_ >= 0; }
  // Appends bytes; a failure removes the new file and raises run-time error 101.
  void Write(std::string_view bytes);
  // Flushes the new file to disk (run-time error 101 on failure).
  void Flush();
  // Flushes if needed and puts the new file in place of the old one.
  void Commit();
  // Drops the new file; the old one stays.
  void Abandon();
  const std::filesystem::path& target() const { return target_; }

 private:
  void Fail(int err);
  int fd_ = -1;
  bool flushed_ = false;
  int64_t written_ = 0;
  WriteFaultPlan* faults_ = nullptr;
  std::filesystem::path target_;
  std::filesystem::path temp_;
};

}  // namespace spokepad
