// Data files in the data folder: names matched without regard to case, text
// read the way the PC program read it, and rewrites that replace a file only
// once the new one is whole on disk. Every call on the disk goes through the
// machine's DataFolder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace spokepad {

struct Machine;

// Whether two file names are the same name as the PC matched them: without
// regard to the case of the letters A to Z.
bool FileNamesMatch(std::string_view a, std::string_view b);

// The existing entry in the folder whose name equals `name` without regard
// to case (an exact match wins), if any, whatever it is: a name taken by a
// folder or a FIFO is no missing file, and reading it says what it is. A
// symbolic link that leads to nothing counts as missing (a save creates the
// file it names).
std::optional<std::filesystem::path> FindDataFile(DataFolder& folder, std::string_view name);
// The path to use for `name`: the existing file of any spelling, else `name`.
std::filesystem::path DataFilePath(const Machine& ctx, std::string_view name);

// The read-only attribute of the PC's files: a file without its owner's write bit. Checked
// from the mode bits, so the answer is the same for every user, root included.
bool IsReadOnlyFile(DataFolder& folder, const std::filesystem::path& path);
// A file without its owner's read bit cannot be opened for reading.
bool IsUnreadableFile(DataFolder& folder, const std::filesystem::path& path);

// The file a path stands for once its symbolic links are followed (the path
// itself when it is no link). The file need not exist.
std::filesystem::path FollowLinks(DataFolder& folder, const std::filesystem::path& path);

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

// For ReadWholeFile: the ride file and the files a save compares may be of
// any size.
inline constexpr uint64_t kNoSizeLimit = UINT64_MAX;
// A name list or the printer set-up holds a few hundred bytes as the program
// writes them; a file of that name larger than this is no such file.
inline constexpr uint64_t kMaxTextFileSize = uint64_t{1} << 20;

// Opens `path` and reads all of it; nullopt when it cannot be opened (not
// there, or not to be read). It is opened without waiting and must be a
// regular file (a symbolic link is followed only to one) of at most
// `maxSize` bytes: a folder, a FIFO, a device, a link loop or a larger file
// is a DataFileError naming it. A read that fails after the open is the
// run-time error its errno maps to (100 for an input/output error).
std::optional<std::string> ReadWholeFile(DataFolder& folder, const std::filesystem::path& path,
                                         uint64_t maxSize);

// The first half of ReadWholeFile: the file open for reading, checked to be
// a regular file of at most `maxSize` bytes (its size in `size`); none when
// it cannot be opened. The caller closes the descriptor.
std::optional<int> OpenDataFileForReading(DataFolder& folder, const std::filesystem::path& path,
                                          uint64_t maxSize, uint64_t& size);

// Writes a new version of a file beside it and renames it over the old one.
// Until Commit the old file is untouched. Any step that fails (write, flush,
// close, setting the mode bits, the rename) removes the new file and raises
// the run-time error its errno maps to (101 for a failed write). The rename
// is the point of no return: a folder flush that fails after it is noted as
// the folder's late failure, and the save counts as done.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;

  // False when the new file cannot be created: its folder refuses a new file,
  // or the existing file is read-only or is no regular file (BeginError()
  // then says why). A symbolic link is followed: the file it points at is
  // the one replaced, and the link stays.
  bool Begin(DataFolder& folder, const std::filesystem::path& target);
  // Appends bytes.
  void Write(std::string_view bytes);
  // Flushes the new file to disk and closes it; it does not replace the old
  // one yet.
  void Finish();
  // Finishes if needed and puts the new file in place of the old one.
  void Commit();
  // Drops the new file; the old one stays.
  void Abandon();
  // Hands the finished new file over to the caller, who renames or removes it.
  void Release();

  // The file that is replaced: the end of any symbolic links.
  const std::filesystem::path& target() const { return target_; }
  // The new file beside it.
  const std::filesystem::path& temp() const { return temp_; }
  int BeginError() const { return beginError_; }

 private:
  [[noreturn]] void Fail(int err, std::string_view place);
  DataFolder* folder_ = nullptr;
  int fd_ = -1;
  bool ownsTemp_ = false;
  bool finished_ = false;
  int beginError_ = 0;
  std::filesystem::path target_;
  std::filesystem::path temp_;
};

// Raises the run-time error a failed write-side call's errno maps to.
[[noreturn]] void RaiseWriteError(int err, std::string_view place);

}  // namespace spokepad
