#include "cli/overlapped_file_writes.h"

#include <utility>

namespace spokepad {

OverlappedFileWrites::OverlappedFileWrites(AtomicFileWriter& file)
    : file_(file), free_(kBuffers), thread_([this] { WriteQueued(); }) {}

OverlappedFileWrites::~OverlappedFileWrites() {
  Stop(true);
}

void OverlappedFileWrites::Write(std::string_view piece) {
  while (!piece.empty()) {
    const std::string_view part = piece.substr(0, kMostBuffered);
    WritePart(part);
    piece.remove_prefix(part.size());
  }
}

void OverlappedFileWrites::WritePart(std::string_view part) {
  std::string buffer;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty() || !status_; });
    if (!status_) return;
    buffer = std::move(free_.back());
    free_.pop_back();
  }
  buffer.assign(part);
  {
    const std::lock_guard lock(mutex_);
    queued_.push_back(std::move(buffer));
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
  if (thread_.joinable()) thread_.join();
}

void OverlappedFileWrites::WriteQueued() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queued_.empty() || stopping_; });
    if (queued_.empty()) return;
    std::string buffer = std::move(queued_.front());
    queued_.pop_front();
    if (status_) {
      lock.unlock();
      const SystemStatus written = file_.Write(buffer);
      lock.lock();
      if (!written) status_ = written;
    }
    buffer.clear();
    free_.push_back(std::move(buffer));
    changed_.notify_all();
  }
}

}  // namespace spokepad
