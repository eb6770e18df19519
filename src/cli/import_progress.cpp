/*
 * Draws a counter over itself on one terminal line, with onScreen_ recording whether there is
 * anything to clear, so Erase may be called repeatedly and the destructor can call it too.
 */
#include "cli/import_progress.h"

#include <ostream>

namespace spokepad {

namespace {

constexpr std::chrono::seconds kQuietStart{1};
constexpr std::chrono::milliseconds kBetweenUpdates{100};

}  // namespace

ImportProgress::ImportProgress(std::ostream& err, bool shown, size_t totalFiles)
    : err_(err), shown_(shown), totalFiles_(totalFiles), start_(Clock::now()) {}

ImportProgress::~ImportProgress() {
  Erase();
}

void ImportProgress::Update(size_t filesRead, size_t rides) {
  if (!shown_) return;
  const Clock::time_point now = Clock::now();
  // After an Erase only the quiet start still counts, so the next Update draws at once without
  // waiting 100 ms.
  if (now - start_ < kQuietStart || (onScreen_ && now - lastShown_ < kBetweenUpdates)) return;
  lastShown_ = now;
  // Carriage return, the line, and the rest of the old line cleared.
  err_ << '\r' << filesRead << " of " << totalFiles_ << " files read, " << rides
       << (rides == 1 ? " ride" : " rides") << "\x1B[K" << std::flush;
  onScreen_ = true;
}

void ImportProgress::Erase() {
  if (!onScreen_) return;
  err_ << "\r\x1B[K" << std::flush;
  onScreen_ = false;
}

}  // namespace spokepad
