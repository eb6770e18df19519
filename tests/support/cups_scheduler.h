// A print service of the test's own: a scheduler started from a temporary
// folder with its own configuration, listening on a Unix socket, with one
// queue made the default destination: a raw one, or one with the PDF
// printer driver of cups-filters (its jobs go through the service's
// filters). The queue's backend appends every job to a file, so a test can
// compare the bytes that reached the "printer". The system's print service
// and its settings are never touched.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace spokepad::test {

// Points the print client library at `server` (a socket path) with a private
// home folder and no destination overrides from the environment; puts the
// previous environment back when it goes.
class PrintClientEnvironment {
 public:
  PrintClientEnvironment(const std::string& server, const std::filesystem::path& home);
  ~PrintClientEnvironment();
  PrintClientEnvironment(const PrintClientEnvironment&) = delete;
  PrintClientEnvironment& operator=(const PrintClientEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class CupsScheduler {
 public:
  static constexpr const char* kQueueName = "spokepad-test";

  enum class Queue { Raw, PdfDriver };

  // Why no scheduler with such a queue can be started here (its programs,
  // filters or driver are not installed), or nothing when one can.
  static std::optional<std::string> WhyUnavailable(Queue queue = Queue::Raw);

  // Starts the scheduler and sets up the default queue; throws
  // std::runtime_error with the scheduler's log when that fails.
  explicit CupsScheduler(Queue queue = Queue::Raw);
  // Stops the scheduler by its process id and removes its folder.
  ~CupsScheduler();
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  const std::string& socketPath() const { return socket_; }
  // Every byte the queue's backend has received so far.
  std::string PrintedBytes() const;
  // How many jobs the scheduler has been given, finished or not; -1 when it
  // cannot be asked.
  int JobCount() const;
  // Waits until no job is pending or printing; false at the deadline.
  bool WaitForJobsDone(std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;

  // What the scheduler and the administration commands logged, to tell why
  // a job did not come out.
  std::string Log() const;

  // Administration against this scheduler only.
  void PauseQueue() const;  // stopped, still accepting jobs
  void RejectJobs() const;  // accepting no jobs
  // The same, with the administrator's words as the printer's state message.
  void PauseQueueSaying(const std::string& message) const;
  void RejectJobsSaying(const std::string& message) const;
  void RemoveDefault() const;  // deletes the queue, so there is no default destination

 private:
  void Stop();
  void Run(const std::vector<std::string>& argv) const;
  void WaitUntilListening();

  std::filesystem::path root_;
  std::string socket_;
  std::filesystem::path output_;
  pid_t pid_ = -1;
  std::optional<PrintClientEnvironment> environment_;
};

}  // namespace spokepad::test
