#include "activities/activity_ride.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "activities/track_measure.h"
#include "rides/ride_limits.h"

namespace spokepad {
namespace {

// An activity at noon on 15 June 2024 (UTC), the same day in any time zone
// of a day's width around it.
Activity ActivityOf(double meters, double seconds) {
  Activity activity;
  activity.startUtc = 1718452800;
  activity.sport = ActivitySport::Cycling;
  activity.recordedMeters = meters;
  activity.timerSeconds = seconds;
  return activity;
}

struct ActivityLimitCase {
  const char* what;
  double miles;
  double minutes;
  const char* problem;  // none: the activity is a ride
  ActivityOutcome outcome = ActivityOutcome::Problem;
};

TEST(ActivityRideTest, KeepsToTheFormsLimitsAndSaysWhyNot) {
  // A ride holds at most 99999 miles and 23 hours 59 minutes.
  const double mostMinutes = 23 * 60 + 59;
  const ActivityLimitCase cases[] = {
      {"nearly the most miles", 99999 - 0.01, 60, nullptr},
      {"past the most miles", 99999 + 1.0, 60, "100000.00 miles is above 99999"},
      // A trainer without a speed sensor, a multisport file's seconds
      // between two legs: sound activities, left out.
      {"no miles", 0, 60, "no distance recorded", ActivityOutcome::LeftOut},
      {"no time", 10, 0, "shorter than a minute", ActivityOutcome::LeftOut},
      {"under half a minute", 10, 29.0 / 60, "shorter than a minute", ActivityOutcome::LeftOut},
      {"the longest time", 10, mostMinutes, nullptr},
      {"past the longest time", 10, mostMinutes + 1, "riding time 24 h 0 min is above 23 h 59 min"},
      {"neither", 0, 0, "no distance recorded", ActivityOutcome::LeftOut},
      // Beside a figure no ride has, the file is refused, and both are told.
      {"no miles and too long", 0, mostMinutes + 1,
       "no distance: the activity's miles are 0; riding time 24 h 0 min is above 23 h 59 min"},
      {"too far and no time", 99999 + 1.0, 0,
       "100000.00 miles is above 99999; no riding time: the activity's time rounds to 0 "
       "minutes"},
  };
  for (const ActivityLimitCase& c : cases) {
    const ActivityRide ride =
        RideOfActivity(ActivityOf(c.miles * kMetersPerMile, c.minutes * 60), ActivityChoice{});
    if (c.problem == nullptr) {
      EXPECT_EQ(ride.outcome, ActivityOutcome::Ride) << c.what << ": " << ride.message;
      EXPECT_EQ(ride.ride.hours * 60 + ride.ride.minutes, static_cast<int>(c.minutes)) << c.what;
    } else {
      EXPECT_EQ(ride.outcome, c.outcome) << c.what;
      EXPECT_EQ(ride.message, c.problem) << c.what;
    }
  }
}

// A multisport race's transition is no activity of its own: left out even
// where every sport is taken.
TEST(ActivityRideTest, ATransitionIsLeftOutWhateverSportsAreTaken) {
  Activity transition = ActivityOf(300, 240);
  transition.sport = ActivitySport::Transition;
  const ActivityRide ride =
      RideOfActivity(transition, ActivityChoice{.year = std::nullopt, .anySport = true});
  EXPECT_EQ(ride.outcome, ActivityOutcome::LeftOut);
  EXPECT_EQ(ride.message, "a transition between two sports");
}

struct AbsurdFigureCase {
  const char* what;
  double meters;
  double seconds;
  const char* problem;
};

// Figures no ride can have are told as the file's own seconds and meters,
// never as the hours and miles of a cap or as no time at all.
TEST(ActivityRideTest, TellsFiguresNoRideCanHaveAsWhatTheyAre) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const AbsurdFigureCase cases[] = {
      {"laps adding up past any number", 10'000, inf,
       "a riding time that is not a number of seconds (inf)"},
      {"no number", 10'000, nan, "a riding time that is not a number of seconds (nan)"},
      {"a time of ages", 10'000, 1e19, "a riding time of 1e+19 seconds, more than any ride"},
      {"just past the cap", 10'000, 1e7 + 1,
       "a riding time of 10000001 seconds, more than any ride"},
      {"long but a figure still", 10'000, 1e7, "riding time 2777 h 47 min is above 23 h 59 min"},
      {"a distance past any number", inf, 600, "a distance that is not a number of meters (inf)"},
      {"a distance of worlds", 1e300, 600, "a distance of 1e+300 meters, more than any ride"},
      {"both", inf, inf,
       "a distance that is not a number of meters (inf); a riding time that is not a number of "
       "seconds (inf)"},
  };
  for (const AbsurdFigureCase& c : cases) {
    const ActivityRide ride = RideOfActivity(ActivityOf(c.meters, c.seconds), ActivityChoice{});
    EXPECT_EQ(ride.outcome, ActivityOutcome::Problem) << c.what;
    EXPECT_EQ(ride.message, c.problem) << c.what;
  }
}

}  // namespace
}  // namespace spokepad
