#include "reports/text_report_lines.h"

#include <optional>

#include "choosing/report_lists.h"
#include "platform/number_text.h"
#include "rides/shown_distance.h"

namespace spokepad {

namespace {

// The lines are made by appending each piece to one text: a report of a
// long diary makes millions of them.

// Month and day as "mm/dd", each right-aligned in 2 (day first: "dd/mm").
void AppendDate(std::string& line, const RideRecord& ride, const DisplayChoice& shown) {
  AppendIntegerText(line, shown.DayFirst() ? ride.day : ride.month, 2);
  line.push_back('/');
  AppendIntegerText(line, shown.DayFirst() ? ride.month : ride.day, 2);
}

// Hours and minutes as "hh:mm", each right-aligned in 2 and padded with spaces.
void AppendTime(std::string& line, const RideRecord& ride) {
  AppendIntegerText(line, ride.hours, 2);
  line.push_back(':');
  AppendIntegerText(line, ride.minutes, 2);
}

// A speed as real width.decimals, or blanks when there is none (see SpeedText).
void AppendSpeed(std::string& line, std::optional<long double> speed, int width, int decimals,
                 DistanceUnit unit) {
  if (speed) {
    AppendRealText(line, ShownDistance(*speed, unit), width, decimals);
  } else {
    line.append(static_cast<size_t>(width), ' ');
  }
}

// The total distance as real width.decimals. Miles are shown as the total
// holds them, so its parts are written straight; kilometres are worked out.
void AppendTotalDistance(std::string& line, const RunningTotals& totals, int width, int decimals,
                         DistanceUnit unit) {
  if (unit == DistanceUnit::Miles) {
    AppendRealText(line, totals.TotalMilesParts(), width, decimals);
  } else {
    AppendRealText(line, ShownDistance(totals.TotalMiles(), unit), width, decimals);
  }
}

}  // namespace

// The month entry keeps its trailing space ("Jan "), so two spaces stand
// before "for" in a monthly title; the screen and the paper have always shown it.
std::string TextReportTitle(int chosenTime, std::string_view timeEntry, std::string_view owner) {
  if (chosenTime == kWholeYear) return "Report for Entire Year for " + std::string(owner);
  return "Monthly Report for Month of " + std::string(timeEntry) + " for " + std::string(owner);
}

std::vector<std::string> ScreenHeadingLines(const DisplayChoice& shown) {
  if (shown.InKilometres())
    return {"                          Ride     Total   Total     Total ",
            " Date    Km      Hr/Mn    Speed    Hours    Km      Average", std::string(60, '-')};
  return {"                          Ride     Total   Total     Total ",
          " Date   Miles    Hr/Mn    Speed    Hours   Miles    Average", std::string(60, '-')};
}

std::string ScreenLine(const RideRecord& ride, const RunningTotals& totalsAfter,
                       const DisplayChoice& shown) {
  const DistanceUnit unit = shown.units;
  std::string line;
  line.reserve(64);
  AppendDate(line, ride, shown);
  line.append("   ");
  AppendRealText(line, ShownDistance(ride.miles.ToLongDouble(), unit), 6, 1);
  line.append("    ");
  AppendTime(line, ride);
  line.push_back(' ');
  AppendSpeed(line, RideSpeed(ride), 8, 2, unit);
  line.append("   ");
  AppendRealText(line, totalsAfter.TotalHours(), 7, 2);
  line.push_back(' ');
  AppendRealText(line, ShownDistance(totalsAfter.TotalMiles(), unit), 8, 1);
  line.append("  ");
  AppendSpeed(line, totalsAfter.AverageSpeed(), 8, 2, unit);
  return line;
}

std::vector<std::string> PrintedPageOpening(int pageNumber, std::string_view pageCodes,
                                            std::string_view title, const DisplayChoice& shown) {
  std::vector<std::string> lines;
  lines.emplace_back(pageCodes);
  if (pageNumber > 1) lines.emplace_back("\x0c");
  lines.push_back(std::string(31, ' ') + std::string(title));
  lines.emplace_back();
  lines.emplace_back("                    Ride   Total   Total   Total ");
  lines.push_back(
      std::string(shown.InKilometres() ? " Date   Km  Hr/Mn  Speed   Hours      Km  Average"
                                       : " Date  Mls  Hr/Mn  Speed   Hours   Miles  Average") +
      "    From                     To                     Via" + "                Bike");
  lines.push_back(std::string(132, '-'));
  return lines;
}

std::string PrintedRideDistance(const Real48& miles, DistanceUnit unit) {
  return RealText(ShownDistance(miles.ToLongDouble(), unit), 5, 1);
}

std::string PrintedLine(const RideRecord& ride, const RunningTotals& totalsAfter,
                        const PrintedNames& names, const DisplayChoice& shown) {
  std::string line;
  line.reserve(136);
  AppendPrintedFigures(line, ride, totalsAfter, shown,
                       PrintedRideDistance(ride.miles, shown.units));
  line += PrintedNamesText(names);
  return line;
}

void AppendPrintedFigures(std::string& line, const RideRecord& ride,
                          const RunningTotals& totalsAfter, const DisplayChoice& shown,
                          std::string_view rideDistance) {
  const DistanceUnit unit = shown.units;
  AppendDate(line, ride, shown);
  line.push_back(' ');
  line.append(rideDistance);
  line.push_back(' ');
  AppendTime(line, ride);
  line.push_back(' ');
  AppendSpeed(line, RideSpeed(ride), 6, 2, unit);
  line.push_back(' ');
  AppendRealText(line, totalsAfter.TotalHoursParts(), 7, 2);
  AppendTotalDistance(line, totalsAfter, 8, 1, unit);
  line.push_back(' ');
  AppendSpeed(line, totalsAfter.AverageSpeed(), 8, 2, unit);
}

}  // namespace spokepad
