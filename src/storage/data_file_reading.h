// Reading the data files: each is opened without waiting, must be a regular
// file of a size the program could have written, and is read whole; text is
// then split into lines the way the PC program read it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data_folder.h"
#include "platform/runtime_error.h"

namespace spokepad {

// A data file that is not what its name says (a folder, a FIFO, a device,
// a link that leads nowhere it can be read, a file larger than any the
// program writes), or a journal the program will not act on. In the
// terminal program it is the run-time error `code`; the commands, and the
// checks made before the terminal is taken, tell the file and the reason
// and end with exit code 1.
class DataFileError : public RuntimeError {
 public:
  DataFileError(int code, std::string file, std::string reason)
      : RuntimeError(code, file), file_(std::move(file)), reason_(std::move(reason)) {}
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }
  // "FILE: REASON".
  std::string Line() const { return file_ + ": " + reason_; }

 private:
  std::string file_;
  std::string reason_;
};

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

// Opens `path` and reads all of it; the errno of the open when it cannot be
// opened (not there: ENOENT; not to be read: EACCES, also for a file without
// its owner's read bit). It is opened without waiting and must be a regular
// file (a symbolic link is followed only to one) of at most `maxSize` bytes:
// a folder, a FIFO, a device, a link loop or a larger file is a
// DataFileError naming it. A read that fails after the open is the run-time
// error its errno maps to (100 for an input/output error).
SystemResult<std::string> ReadWholeFile(DataFolder& folder, const std::filesystem::path& path,
                                        uint64_t maxSize);

// A data file open for reading, checked to be a regular file of at most the
// size asked for. Its owner closes the descriptor.
struct OpenDataFile {
  int fd = -1;
  uint64_t size = 0;
};

// The first half of ReadWholeFile, with the same failures.
SystemResult<OpenDataFile> OpenDataFileForReading(DataFolder& folder,
                                                  const std::filesystem::path& path,
                                                  uint64_t maxSize);

}  // namespace spokepad
