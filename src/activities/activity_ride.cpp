#include "activities/activity_ride.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "activities/track_measure.h"
#include "platform/problem_lines.h"
#include "rides/real48.h"
#include "rides/ride_limits.h"
#include "rides/ride_refusals.h"

namespace spokepad {

namespace {

// An activity's figures as a ride's, and what keeps them from being one:
// figures no ride can have refuse the file; no distance or no minute alone
// only leave the activity out.
struct RideFigures {
  std::optional<Real48> stored;
  long long minutes = 0;
  bool noDistance = false;
  bool noMinute = false;
  std::string problem;
  std::string zero;  // no distance, no riding time
};

RideFigures FiguresOf(const Activity& activity) {
  RideFigures f;
  const double meters = activity.recordedMeters.value_or(activity.trackMeters);
  const double seconds = activity.timerSeconds.value_or(activity.movingSeconds);
  const long double miles = static_cast<long double>(meters) / kMetersPerMile;
  const bool timeIsAFigure = std::isfinite(seconds) && seconds <= kPastAnyRideSeconds;
  f.minutes = timeIsAFigure ? std::llround(seconds / 60.0) : 0;
  f.stored = Real48::TryFromDouble(miles);
  f.noDistance = std::isfinite(meters) && meters <= kPastAnyRideMeters && f.stored &&
                 miles <= kMaxRideMiles && f.stored->ToLongDouble() <= 0;
  f.noMinute = timeIsAFigure && f.minutes <= 0;
  if (!std::isfinite(meters)) {
    AddProblem(f.problem, ActivityDistanceNotMeters(meters));
  } else if (meters > kPastAnyRideMeters) {
    AddProblem(f.problem, ActivityDistancePastAnyRide(meters));
  } else if (!f.stored || miles > kMaxRideMiles) {
    char milesText[64];
    std::snprintf(milesText, sizeof milesText, "%.2Lf", miles);
    AddProblem(f.problem, ActivityMilesAboveTheMost(milesText));
  } else if (f.noDistance) {
    AddProblem(f.zero, std::string(kActivityNoMiles));
  }
  if (!std::isfinite(seconds)) {
    AddProblem(f.problem, ActivityTimeNotSeconds(seconds));
  } else if (!timeIsAFigure) {
    AddProblem(f.problem, ActivityTimePastAnyRide(seconds));
  } else if (f.noMinute) {
    AddProblem(f.zero, std::string(kActivityNoRidingTime));
  } else if (f.minutes > kMaxRideHours * 60 + kMaxRideMinutes) {
    AddProblem(f.problem, ActivityTimeAboveTheMost(f.minutes));
  }
  return f;
}

}  // namespace

ActivityRide RideOfActivity(const Activity& activity, const ActivityChoice& choice) {
  ActivityRide result;
  // Before the start time: an empty track has none to tell.
  if (activity.empty) {
    result.outcome = ActivityOutcome::Empty;
    return result;
  }
  if (!activity.startUtc) {
    result.message = "the activity has no start time, so its date is not known";
    return result;
  }
  const auto start = static_cast<time_t>(*activity.startUtc);
  tzset();  // localtime_r need not read TZ itself
  std::tm local{};
  if (localtime_r(&start, &local) == nullptr) {
    result.message = "the activity's start time is out of range";
    return result;
  }
  if (choice.year && local.tm_year + 1900 != *choice.year) {
    result.outcome = ActivityOutcome::OtherYear;
    return result;
  }
  if (activity.sport == ActivitySport::Transition) {
    result.outcome = ActivityOutcome::LeftOut;
    result.message = std::string(kActivityTransition);
    return result;
  }
  if (activity.sport == ActivitySport::Other && !choice.anySport) {
    result.outcome = ActivityOutcome::OtherSport;
    return result;
  }
  const RideFigures f = FiguresOf(activity);
  if (!f.problem.empty()) {
    // Told in the order of the figures, distance first, as one line.
    result.message = f.zero.empty() ? f.problem
                     : f.noDistance ? f.zero + "; " + f.problem
                                    : f.problem + "; " + f.zero;
    return result;
  }
  // A trainer without a speed sensor records no distance, and a multisport
  // device writes sessions of seconds between two legs: sound activities,
  // but no ride to keep.
  if (f.noDistance || f.noMinute) {
    result.outcome = ActivityOutcome::LeftOut;
    result.message =
        std::string(f.noDistance ? kActivityNoDistanceRecorded : kActivityUnderAMinute);
    return result;
  }
  result.outcome = ActivityOutcome::Ride;
  result.year = local.tm_year + 1900;
  result.meters = activity.recordedMeters.value_or(activity.trackMeters);
  result.ride.month = static_cast<int16_t>(local.tm_mon + 1);
  result.ride.day = static_cast<int16_t>(local.tm_mday);
  result.ride.miles = *f.stored;
  result.ride.hours = static_cast<int16_t>(f.minutes / 60);
  result.ride.minutes = static_cast<int16_t>(f.minutes % 60);
  return result;
}

}  // namespace spokepad
