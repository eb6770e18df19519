// The files of an import read on several cores, taken in their order.
//
// The walk hands its files on one after the other; this stands between it
// and the import. A FIT, GPX or TCX file of sound, bounded size is read
// whole into memory and decoded on a worker thread, while the walk goes on
// to the next files; what the decoding found (activities, problems,
// warnings) is kept, and handed to the import when the file's turn comes.
// Everything else the walk tells (a CSV file, a file that cannot be read,
// a folder done) waits its turn the same way. So the import sees the same
// calls in the same order as with one thread, and its rides, its messages
// and its summary are the same.
//
// Memory stays flat: a bounded number of files and bytes wait at a time,
// and a file bigger than that, one that does not end soundly, or one whose
// decoding finds more than a bounded number of things is read on the
// walk's own thread in its turn, as without workers.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "activities/import_sources.h"

namespace spokepad {

// The cores this process may run on (its CPU affinity), for the number of
// workers.
size_t UsableCores();

class ParallelFileReading final : public ImportFileVisitor {
 public:
  // `workers`: threads that decode; 0 or 1 reads every file on the caller's
  // thread, passing each call straight on.
  ParallelFileReading(ImportFileVisitor& import, size_t workers);
  ~ParallelFileReading() override;
  ParallelFileReading(const ParallelFileReading&) = delete;
  ParallelFileReading& operator=(const ParallelFileReading&) = delete;

  void TakeFile(const std::string& name, ImportInput& input, ImportFormat format, FileOrigin origin,
                const ActivityReading& activities) override;
  void CannotRead(const std::string& name, const std::string& why) override;
  void Damaged(const std::string& name, const std::string& why) override;
  void Skipped(const std::string& name, const std::string& why) override;
  void DiskFileDone() override;

  // Hands on everything still waiting, once the walk is done.
  void Finish();

  // One file's decoding, done on a worker (defined in the source).
  struct Decoding;

 private:
  struct Waiting {
    std::shared_ptr<Decoding> decoding;  // none for a call handed on as it is
    std::function<void()> call;
  };

  void Later(std::function<void()> call);
  // The oldest call or file, once its decoding is done.
  void HandOnOldest();
  // Whatever is ready in front, so the import (and its progress line) keeps
  // up with the workers.
  void HandOnReady();
  void WorkerLoop();

  ImportFileVisitor& import_;
  std::deque<Waiting> waiting_;
  size_t waitingDecodings_ = 0;
  size_t waitingBytes_ = 0;

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<Decoding>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace spokepad
