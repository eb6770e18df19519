#include "activities/parallel_file_reading.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

namespace spokepad {

namespace {

// A file bigger than this is read in its turn on the walk's thread: a ride
// of a day at a point a second is a few megabytes in GPX.
constexpr size_t kMostFileBytes = size_t{8} << 20;
// The bytes of the files read ahead, together; with the file being read,
// the import's memory stays well under its 64 MiB.
constexpr size_t kMostWaitingBytes = size_t{24} << 20;
// Files read ahead for each worker: enough that no worker waits for the
// walk while a long file is taken.
constexpr size_t kFilesPerWorker = 4;
// What one decoding keeps: a file of more activities or problems than this
// (a crafted one, most likely) is decoded again in its turn, handed on as
// it is read.
constexpr size_t kMostKeptFindings = 4096;

struct FoundProblem {
  ActivityProblem problem;
};
struct FoundWarning {
  ActivityProblem warning;
};
struct FoundNoActivity {
  std::string why;
};
using Finding = std::variant<Activity, FoundProblem, FoundWarning, FoundNoActivity>;

// Keeps what a decoding finds, up to its bound.
class KeepingSink final : public ActivitySink {
 public:
  explicit KeepingSink(std::vector<Finding>& kept) : kept_(kept) {}

  void TakeActivity(const Activity& activity) override { Keep(activity); }
  void TakeProblem(ActivityProblem problem) override { Keep(FoundProblem{std::move(problem)}); }
  void NotAnActivity(std::string why) override { Keep(FoundNoActivity{std::move(why)}); }
  void TakeWarning(ActivityProblem warning) override { Keep(FoundWarning{std::move(warning)}); }

  bool overflowed() const { return overflowed_; }

 private:
  void Keep(Finding finding) {
    if (overflowed_) return;
    if (kept_.size() >= kMostKeptFindings) {
      overflowed_ = true;
      std::vector<Finding>().swap(kept_);
      return;
    }
    kept_.push_back(std::move(finding));
  }

  std::vector<Finding>& kept_;
  bool overflowed_ = false;
};

}  // namespace

struct ParallelFileReading::Decoding {
  std::string name;
  FileOrigin origin;
  ImportFormat format = ImportFormat::Fit;
  std::shared_ptr<const std::string> bytes;
  // The worker's, until `done`.
  std::vector<Finding> findings;
  bool overflowed = false;
  std::exception_ptr failure;
  bool done = false;
};

namespace {

// The findings of a decoding done beforehand, handed on in their order; a
// decoding that kept too much to hand on is done again from the bytes.
class KeptActivities final : public ActivityReading {
 public:
  explicit KeptActivities(const ParallelFileReading::Decoding& decoding) : decoding_(decoding) {}

  void Read(ImportInput& input, ImportFormat format, ActivitySink& sink) const override {
    if (decoding_.overflowed) {
      ActivitiesReadNow().Read(input, format, sink);
      return;
    }
    for (const Finding& finding : decoding_.findings) {
      if (const auto* activity = std::get_if<Activity>(&finding)) {
        sink.TakeActivity(*activity);
      } else if (const auto* problem = std::get_if<FoundProblem>(&finding)) {
        sink.TakeProblem(problem->problem);
      } else if (const auto* warning = std::get_if<FoundWarning>(&finding)) {
        sink.TakeWarning(warning->warning);
      } else {
        sink.NotAnActivity(std::get<FoundNoActivity>(finding).why);
      }
    }
  }

 private:
  const ParallelFileReading::Decoding& decoding_;
};

void Decode(ParallelFileReading::Decoding& decoding) {
  ImportInput input(BytesInMemory(decoding.bytes), decoding.bytes->size());
  input.Sniff();
  KeepingSink keeping(decoding.findings);
  ActivitiesReadNow().Read(input, decoding.format, keeping);
  decoding.overflowed = keeping.overflowed();
}

}  // namespace

size_t UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return static_cast<size_t>(std::max(1, CPU_COUNT(&cores)));
}

ParallelFileReading::ParallelFileReading(ImportFileVisitor& import, size_t workers)
    : import_(import) {
  if (workers < 2) return;
  workers_.reserve(workers);
  for (size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ParallelFileReading::~ParallelFileReading() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ParallelFileReading::WorkerLoop() {
  for (;;) {
    std::shared_ptr<Decoding> decoding;
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopped with files still queued: only after a failure, and
      // nothing will take them.
      if (stopping_) return;
      decoding = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      Decode(*decoding);
    } catch (...) {
      decoding->failure = std::current_exception();
    }
    {
      std::lock_guard lock(mutex_);
      decoding->done = true;
    }
    done_.notify_all();
  }
}

void ParallelFileReading::TakeFile(const std::string& name, ImportInput& input, ImportFormat format,
                                   FileOrigin origin, const ActivityReading& activities) {
  if (workers_.empty() || format == ImportFormat::Csv || format == ImportFormat::Packed) {
    Finish();
    import_.TakeFile(name, input, format, origin, activities);
    return;
  }
  HandOnReady();
  while (waitingDecodings_ >= kFilesPerWorker * workers_.size() ||
         waitingBytes_ >= kMostWaitingBytes - kMostFileBytes) {
    HandOnOldest();
  }
  auto bytes = std::make_shared<std::string>();
  if (!input.ReadWhole(*bytes, kMostFileBytes)) {
    // Too big, or it does not end soundly: read in its turn, as it comes.
    Finish();
    import_.TakeFile(name, input, format, origin, activities);
    return;
  }
  auto decoding = std::make_shared<Decoding>();
  decoding->name = name;
  decoding->origin = origin;
  decoding->format = format;
  decoding->bytes = std::move(bytes);
  waitingBytes_ += decoding->bytes->size();
  ++waitingDecodings_;
  waiting_.push_back({decoding, {}});
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(decoding));
  }
  work_.notify_one();
}

void ParallelFileReading::HandOnOldest() {
  Waiting oldest = std::move(waiting_.front());
  waiting_.pop_front();
  if (!oldest.decoding) {
    oldest.call();
    return;
  }
  Decoding& decoding = *oldest.decoding;
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&decoding] { return decoding.done; });
  }
  waitingBytes_ -= decoding.bytes->size();
  --waitingDecodings_;
  if (decoding.failure) std::rethrow_exception(decoding.failure);
  ImportInput input(BytesInMemory(decoding.bytes), decoding.bytes->size());
  input.Sniff();
  import_.TakeFile(decoding.name, input, decoding.format, decoding.origin,
                   KeptActivities(decoding));
}

void ParallelFileReading::HandOnReady() {
  for (;;) {
    if (waiting_.empty()) return;
    if (const std::shared_ptr<Decoding>& decoding = waiting_.front().decoding) {
      std::lock_guard lock(mutex_);
      if (!decoding->done) return;
    }
    HandOnOldest();
  }
}

void ParallelFileReading::Later(std::function<void()> call) {
  HandOnReady();
  if (waiting_.empty()) {
    call();
    return;
  }
  waiting_.push_back({nullptr, std::move(call)});
}

void ParallelFileReading::CannotRead(const std::string& name, const std::string& why) {
  Later([this, name, why] { import_.CannotRead(name, why); });
}

void ParallelFileReading::Damaged(const std::string& name, const std::string& why) {
  Later([this, name, why] { import_.Damaged(name, why); });
}

void ParallelFileReading::Skipped(const std::string& name, const std::string& why) {
  Later([this, name, why] { import_.Skipped(name, why); });
}

void ParallelFileReading::DiskFileDone() {
  Later([this] { import_.DiskFileDone(); });
}

void ParallelFileReading::Finish() {
  while (!waiting_.empty()) HandOnOldest();
}

}  // namespace spokepad
