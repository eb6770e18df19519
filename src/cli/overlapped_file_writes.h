// The pieces of a long output written to its new file on a thread of their
// own while the next ones are made: the system's copy of each piece into the
// file and the start of its write-back then take no time from the making.
// The file's own steps stay as they are: every byte written in order, the
// first failure kept and nothing written after it, and the caller commits
// (fsync, rename) only once Finish says all of it was written.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/filled_buffers.h"
#include "platform/system_result.h"
#include "storage/atomic_file_writer.h"

namespace spokepad {

class OverlappedFileWrites final : public FilledBuffers {
 public:
  // `file` is begun; until Finish it is this object's thread's alone.
  explicit OverlappedFileWrites(AtomicFileWriter& file);
  // Without Finish (the making failed), the pieces not yet written are
  // dropped: the file is to be abandoned.
  ~OverlappedFileWrites() override;
  OverlappedFileWrites(const OverlappedFileWrites&) = delete;
  OverlappedFileWrites& operator=(const OverlappedFileWrites&) = delete;

  // Copies the piece into buffers of its own and takes them as Take does,
  // a long piece in parts; nothing once a write has failed.
  void Write(std::string_view piece);
  // Queues the filled buffer itself and hands back an empty one of its size,
  // waiting while the one before is still being written; once a write has
  // failed, the buffer is handed back as it is and nothing is queued.
  void Take(std::vector<char>& buffer, size_t used) override;
  // Waits until every piece queued is written: the first failure, if any.
  SystemStatus Finish();

 private:
  struct Filled {
    std::vector<char> bytes;
    size_t used = 0;
  };

  // A long piece copied goes in parts of at most this many bytes, so that
  // its writing starts sooner.
  static constexpr size_t kMostCopied = size_t{512} * 1024;
  // Buffers taken whole are as large as the maker's own, and the maker
  // holds one more: one here, written while the maker fills the other, is
  // all the overlap needs, and the export's memory grows by one buffer.
  static constexpr size_t kTakenBuffers = 1;

  // A buffer to fill, once one is free or fewer than kTakenBuffers are made;
  // none once a write has failed.
  std::optional<std::vector<char>> FreeBuffer();
  void Queue(Filled filled);

  void WriteQueued();
  void Stop(bool dropQueued);

  AtomicFileWriter& file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<char>> free_;
  size_t made_ = 0;  // the buffers here: free, queued or being written
  std::deque<Filled> queued_;
  bool stopping_ = false;
  SystemStatus status_;
  std::thread thread_;  // started once the rest is set up
};

}  // namespace spokepad
