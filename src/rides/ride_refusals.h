// Why an import refuses a ride the entry form would not save: one refusal
// each, worded for a CSV row and for an activity file side by side. A row
// gives the figures the form takes (miles as typed, hours and minutes), so
// its refusal quotes the field; an activity gives metres and seconds, so its
// refusal speaks of the figure worked out from them.
#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "rides/ride_limits.h"

namespace spokepad {

// More miles than the form takes.
inline std::string CsvMilesAboveTheMost(std::string_view asWritten) {
  return "miles " + std::string(asWritten) + " is above " + std::to_string(kMaxRideMiles);
}
inline std::string ActivityMilesAboveTheMost(std::string_view workedOut) {
  return std::string(workedOut) + " miles is above " + std::to_string(kMaxRideMiles);
}

// No distance: the form's warning wants some miles.
inline std::string CsvNoMiles(std::string_view asWritten) {
  return "miles " + std::string(asWritten) + " is not above 0";
}
inline constexpr std::string_view kActivityNoMiles = "no distance: the activity's miles are 0";

// No riding time: the form's warning wants some time.
inline constexpr std::string_view kCsvNoRidingTime = "no riding time: hours and minutes are both 0";
inline constexpr std::string_view kActivityNoRidingTime =
    "no riding time: the activity's time rounds to 0 minutes";

// Why a sound activity gives no ride: no distance or no minute alone, or a
// multisport race's transition, is no fault of its file.
inline constexpr std::string_view kActivityNoDistanceRecorded = "no distance recorded";
inline constexpr std::string_view kActivityUnderAMinute = "shorter than a minute";
inline constexpr std::string_view kActivityTransition = "a transition between two sports";

// A figure of an activity that no ride can have: no number at all (laps
// whose times add up past the largest number) or far past any day. It is
// told as the file gives it, in seconds or meters, since hours and minutes
// or miles worked out from it would say nothing true.
inline constexpr double kPastAnyRideSeconds = 1e7;  // over 115 days
inline constexpr double kPastAnyRideMeters = 1e9;   // over 600,000 miles

// The shortest text that reads back to `figure`: 1e+19, inf, nan.
inline std::string FigureText(double figure) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, figure);
  return error == std::errc{} ? std::string(text, end) : std::string("?");
}
inline std::string ActivityTimeNotSeconds(double seconds) {
  return "a riding time that is not a number of seconds (" + FigureText(seconds) + ")";
}
inline std::string ActivityTimePastAnyRide(double seconds) {
  return "a riding time of " + FigureText(seconds) + " seconds, more than any ride";
}
inline std::string ActivityDistanceNotMeters(double meters) {
  return "a distance that is not a number of meters (" + FigureText(meters) + ")";
}
inline std::string ActivityDistancePastAnyRide(double meters) {
  return "a distance of " + FigureText(meters) + " meters, more than any ride";
}

// A longer time than the form takes. A row's hours and minutes are each
// refused against their own range, as the form's fields are ("hours 24 is
// not 0 to 23"); an activity's one time is refused as a whole.
inline std::string ActivityTimeAboveTheMost(long long minutes) {
  return "riding time " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) +
         " min is above " + std::to_string(kMaxRideHours) + " h " +
         std::to_string(kMaxRideMinutes) + " min";
}

}  // namespace spokepad
