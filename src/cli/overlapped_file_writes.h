// The pieces of a long output written to its new file on a thread of their
// own while the next ones are made: the system's copy of each piece into the
// file and the start of its write-back then take no time from the making.
// The file's own steps stay as they are: every byte written in order, the
// first failure kept and nothing written after it, and the caller commits
// (fsync, rename) only once Finish says all of it was written.
#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/system_result.h"
#include "storage/atomic_file_writer.h"

namespace spokepad {

class OverlappedFileWrites {
 public:
  // `file` is begun; until Finish it is this object's thread's alone.
  explicit OverlappedFileWrites(AtomicFileWriter& file);
  // Without Finish (the making failed), the pieces not yet written are
  // dropped: the file is to be abandoned.
  ~OverlappedFileWrites();
  OverlappedFileWrites(const OverlappedFileWrites&) = delete;
  OverlappedFileWrites& operator=(const OverlappedFileWrites&) = delete;

  // Copies the piece and queues it, waiting while every buffer is queued;
  // nothing once a write has failed.
  void Write(std::string_view piece);
  // Waits until every piece queued is written: the first failure, if any.
  SystemStatus Finish();

 private:
  // The few buffers that go round: made once, refilled, so that a long
  // output costs no more memory than a few of its pieces.
  static constexpr size_t kBuffers = 3;
  // A long piece goes in parts of at most this many bytes: the buffers stay
  // small beside the output's own, and the writing starts sooner.
  static constexpr size_t kMostBuffered = size_t{512} * 1024;

  void WritePart(std::string_view part);

  void WriteQueued();
  void Stop(bool dropQueued);

  AtomicFileWriter& file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> free_;
  std::deque<std::string> queued_;
  bool stopping_ = false;
  SystemStatus status_;
  std::thread thread_;  // started last, once the rest is set up
};

}  // namespace spokepad
