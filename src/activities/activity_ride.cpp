#include "activities/activity_ride.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "activities/track_measure.h"
#include "rides/real48.h"
#include "rides/ride_limits.h"
#include "rides/ride_refusals.h"

namespace spokepad {

ActivityRide RideOfActivity(const Activity& activity, const ActivityChoice& choice) {
  ActivityRide result;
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
  if (activity.sport == ActivitySport::Other && !choice.anySport) {
    result.outcome = ActivityOutcome::OtherSport;
    return result;
  }
  const double meters = activity.recordedMeters.value_or(activity.trackMeters);
  const double seconds = activity.timerSeconds.value_or(activity.movingSeconds);
  const long double miles = static_cast<long double>(meters) / kMetersPerMile;
  const bool timeIsAFigure = std::isfinite(seconds) && seconds <= kPastAnyRideSeconds;
  const long long minutes = timeIsAFigure ? std::llround(seconds / 60.0) : 0;
  std::string problem;
  const auto note = [&](const std::string& text) {
    if (!problem.empty()) problem += "; ";
    problem += text;
  };
  const std::optional<Real48> stored = Real48::TryFromDouble(miles);
  if (!std::isfinite(meters)) {
    note(ActivityDistanceNotMeters(meters));
  } else if (meters > kPastAnyRideMeters) {
    note(ActivityDistancePastAnyRide(meters));
  } else if (!stored || miles > kMaxRideMiles) {
    char milesText[64];
    std::snprintf(milesText, sizeof milesText, "%.2Lf", miles);
    note(ActivityMilesAboveTheMost(milesText));
  } else if (stored->ToLongDouble() <= 0) {
    note(std::string(kActivityNoMiles));
  }
  if (!std::isfinite(seconds)) {
    note(ActivityTimeNotSeconds(seconds));
  } else if (!timeIsAFigure) {
    note(ActivityTimePastAnyRide(seconds));
  } else if (minutes <= 0) {
    note(std::string(kActivityNoRidingTime));
  } else if (minutes > kMaxRideHours * 60 + kMaxRideMinutes) {
    note(ActivityTimeAboveTheMost(minutes));
  }
  if (!problem.empty()) {
    result.message = problem;
    return result;
  }
  result.outcome = ActivityOutcome::Ride;
  result.year = local.tm_year + 1900;
  result.meters = meters;
  result.ride.month = static_cast<int16_t>(local.tm_mon + 1);
  result.ride.day = static_cast<int16_t>(local.tm_mday);
  result.ride.miles = *stored;
  result.ride.hours = static_cast<int16_t>(minutes / 60);
  result.ride.minutes = static_cast<int16_t>(minutes % 60);
  return result;
}

}  // namespace spokepad
