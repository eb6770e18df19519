// One activity of a GPS file (a FIT session, a GPX track, a TCX activity) as
// the import sees it: when it started, what the device recorded, and what
// the track itself measures.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace spokepad {

// A transition is the stretch between two sports of a multisport race: no
// activity of its own, whatever sports are taken.
enum class ActivitySport { Unnamed, Cycling, Other, Transition };

struct Activity {
  // Where it begins in its file, for the messages: a line (GPX, TCX) or a
  // byte offset (FIT).
  int64_t place = 0;
  std::optional<int64_t> startUtc;  // seconds since 1970
  ActivitySport sport = ActivitySport::Unnamed;
  std::string sportName;                 // as the file names it, for the messages
  std::optional<double> recordedMeters;  // what the device recorded, where it did
  std::optional<double> timerSeconds;
  // What the track measures, where the device recorded no distance or no
  // timer (else the points are not measured, and these stay 0).
  double trackMeters = 0;    // the track's geodesic length
  double movingSeconds = 0;  // the track's moving time
  // A GPX track or TCX activity without a single point (nor, in TCX, a
  // lap's figures): a device's leftover, nothing to make a ride of.
  bool empty = false;
};

// A problem of a GPS file, at a line or a byte offset.
struct ActivityProblem {
  int64_t place = 0;
  std::string message;
};

// Where a reader puts what it finds, as it finds it, so that a file of
// millions of activities or problems is never held as a table of them.
class ActivitySink {
 public:
  virtual ~ActivitySink() = default;
  virtual void TakeActivity(const Activity& activity) = 0;
  virtual void TakeProblem(ActivityProblem problem) = 0;
  // Why a sound file gives no ride (a FIT file of settings or a course).
  virtual void NotAnActivity(std::string why) = 0;
  // What is wrong with a file that is read all the same (a FIT file whose
  // CRC does not match though every message reads, one cut off), to be told.
  virtual void TakeWarning(ActivityProblem warning) = 0;
};

}  // namespace spokepad
