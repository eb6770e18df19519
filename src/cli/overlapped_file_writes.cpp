/*
 * Passes buffers round between the calling thread and one writing thread: Take swaps the filled
 * buffer for an empty one and queues it, and WriteQueued writes it and puts it back in free_.
 * mutex_ guards the lists, the count, the stop flag and the status, while changed_ wakes both
 * sides. Finish must come before destruction if the queued pieces are to be written.
 */
#include "cli/overlapped_file_writes.h"

#include <utility>

namespace spokepad {

OverlappedFileWrites::OverlappedFileWrites(AtomicFileWriter& file) : file_(file) {
  // Room for every buffer that can come back, made here: the writing thread
  // then allocates nothing while it writes.
  free_.reserve(kTakenBuffers);
  thread_ = std::thread([this] { WriteQueued(); });
}

OverlappedFileWrites::~OverlappedFileWrites() {
  Stop(true);
}

void OverlappedFileWrites::Write(std::string_view piece) {
  std::vector<char> buffer;
  while (!piece.empty()) {
    const std::string_view part = piece.substr(0, kMostCopied);
    buffer.assign(part.begin(), part.end());
    Take(buffer, part.size());
    piece.remove_prefix(part.size());
  }
}

void OverlappedFileWrites::Take(std::vector<char>& buffer, size_t used) {
  std::optional<std::vector<char>> empty = FreeBuffer();
  if (!empty) return;
  // A buffer that went round before is already this size: nothing is
  // touched but the first time.
  empty->resize(buffer.size());
  std::swap(buffer, *empty);
  Queue({std::move(*empty), used});
}

std::optional<std::vector<char>> OverlappedFileWrites::FreeBuffer() {
  std::unique_lock lock(mutex_);
  // With kTakenBuffers at 1, the first call makes the buffer and the next waits until it comes
  // back or a write fails.
  changed_.wait(lock, [&] { return !free_.empty() || made_ < kTakenBuffers || !status_; });
  if (!status_) return std::nullopt;
  if (free_.empty()) {
    ++made_;
    return std::vector<char>();
  }
  std::vector<char> buffer = std::move(free_.back());
  free_.pop_back();
  return buffer;
}

void OverlappedFileWrites::Queue(Filled filled) {
  {
    const std::lock_guard lock(mutex_);
    queued_.push_back(std::move(filled));
  }
  changed_.notify_all();
}

SystemStatus OverlappedFileWrites::Finish() {
  Stop(false);
  const std::lock_guard lock(mutex_);
  return status_;
}

void OverlappedFileWrites::Stop(bool dropQueued) {
  {
    const std::lock_guard lock(mutex_);
    if (dropQueued) queued_.clear();
    stopping_ = true;
  }
  changed_.notify_all();
  // After Finish the thread is already joined, so the destructor's second Stop skips this.
  if (thread_.joinable()) thread_.join();
}

void OverlappedFileWrites::WriteQueued() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queued_.empty() || stopping_; });
    // Stopping ends the loop only once the queue is empty, which is how Finish gets everything
    // written.
    if (queued_.empty()) return;
    Filled filled = std::move(queued_.front());
    queued_.pop_front();
    if (status_) {
      // Unlocked during the write, so the caller can queue its next buffer meanwhile.
      lock.unlock();
      const SystemStatus written = file_.Write(std::string_view(filled.bytes.data(), filled.used));
      if (written) file_.StartWriteBackOfAllWritten();
      lock.lock();
      if (!written) status_ = written;
    }
    // Given back even when a failure skipped the write, so the queue still drains and the join
    // returns.
    free_.push_back(std::move(filled.bytes));
    changed_.notify_all();
  }
}

}  // namespace spokepad
