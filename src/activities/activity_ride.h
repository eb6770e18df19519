// An activity of a GPS file as a ride of the diary: its local start date,
// the miles and riding time the device recorded (else those of its track),
// kept within what the entry form allows.
#pragma once
#include <optional>
#include <string>

#include "activities/activity.h"
#include "rides/ride_record.h"

namespace spokepad {

struct ActivityChoice {
  std::optional<int> year;  // keep only the activities that started in it
  bool anySport = false;    // keep the activities of other sports too
};

// Empty: a track or activity without a point, left out with a line of its own.
// LeftOut: a sound activity that is no ride of the diary (a transition, a
// trainer session without distance, a few seconds between two laps): told,
// never a problem of its file.
enum class ActivityOutcome { Ride, OtherSport, OtherYear, Problem, Empty, LeftOut };

struct ActivityRide {
  ActivityOutcome outcome = ActivityOutcome::Problem;
  RideRecord ride;      // month, day, miles, hours, minutes; the names 0
  int year = 0;         // of the local start, for a ride
  double meters = 0;    // the distance its miles were made from, for a ride
  std::string message;  // what is wrong, for a problem; why, for one left out
};

// The start's date in local time, as the TZ variable sets it.
ActivityRide RideOfActivity(const Activity& activity, const ActivityChoice& choice);

}  // namespace spokepad
