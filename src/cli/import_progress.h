// The line an import shows on a terminal while it takes more than a
// second: files read of all, rides so far, written over in place and
// erased at the end, so that nothing of it is left among the messages.
#pragma once
#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace spokepad {

class ImportProgress {
 public:
  // `shown`: standard error is a terminal; nothing is ever written else.
  ImportProgress(std::ostream& err, bool shown, size_t totalFiles);
  ~ImportProgress();
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;

  // Where things stand; shown once a second has passed, at most ten times
  // a second.
  void Update(size_t filesRead, size_t rides);
  // Takes the line away, before a message or at the end.
  void Erase();

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  bool shown_;
  size_t totalFiles_;
  Clock::time_point start_;
  Clock::time_point lastShown_;
  bool onScreen_ = false;
};

}  // namespace spokepad
