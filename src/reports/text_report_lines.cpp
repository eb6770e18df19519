#include "reports/text_report_lines.h"

#include <optional>

#include "choosing/report_lists.h"
#include "platform/number_line.h"
#include "platform/number_text.h"
#include "rides/shown_distance.h"

namespace spokepad {

namespace {

// Each line is made in a buffer of its own and appended in one piece (see
// NumberLine): a report of a long diary makes millions of them.

// Month and day as "mm/dd", each right-aligned in 2 (day first: "dd/mm").
void PutDate(NumberLine& line, const RideRecord& ride, const DisplayChoice& shown) {
  line.Integer(shown.DayFirst() ? ride.day : ride.month, 2);
  line.Char('/');
  line.Integer(shown.DayFirst() ? ride.month : ride.day, 2);
}

// Hours and minutes as "hh:mm", each right-aligned in 2 and padded with spaces.
void PutTime(NumberLine& line, const RideRecord& ride) {
  line.Integer(ride.hours, 2);
  line.Char(':');
  line.Integer(ride.minutes, 2);
}

// A speed as real width.decimals, or blanks when there is none (see SpeedText).
void PutSpeed(NumberLine& line, std::optional<long double> speed, int width, int decimals,
              DistanceUnit unit) {
  if (speed) {
    // Miles an hour are shown as worked out: no call to convert them.
    line.Real(unit == DistanceUnit::Miles ? *speed : ShownDistance(*speed, unit), width, decimals);
  } else {
    line.Spaces(width);
  }
}

// The total distance as real width.decimals. Miles are shown as the total
// holds them, so its parts are written straight; kilometres are worked out.
void PutTotalDistance(NumberLine& line, const RunningTotals& totals, int width, int decimals,
                      DistanceUnit unit) {
  if (unit == DistanceUnit::Miles) {
    line.Real(totals.TotalMilesParts(), width, decimals);
  } else {
    line.Real(ShownDistance(totals.TotalMiles(), unit), width, decimals);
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
  std::string text;
  text.reserve(64);
  NumberLine line(text);
  PutDate(line, ride, shown);
  line.Spaces(3);
  line.Real(ShownDistance(ride.miles.ToLongDouble(), unit), 6, 1);
  line.Spaces(4);
  PutTime(line, ride);
  line.Char(' ');
  PutSpeed(line, RideSpeed(ride), 8, 2, unit);
  line.Spaces(3);
  line.Real(totalsAfter.TotalHours(), 7, 2);
  line.Char(' ');
  line.Real(ShownDistance(totalsAfter.TotalMiles(), unit), 8, 1);
  line.Spaces(2);
  PutSpeed(line, totalsAfter.AverageSpeed(), 8, 2, unit);
  line.Flush();
  return text;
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
  NumberLine made(line);
  PutPrintedFigures(made, ride, totalsAfter, shown, rideDistance);
}

void PutPrintedFigures(NumberLine& line, const RideRecord& ride, const RunningTotals& totalsAfter,
                       const DisplayChoice& shown, std::string_view rideDistance) {
  const DistanceUnit unit = shown.units;
  PutDate(line, ride, shown);
  line.Char(' ');
  line.Text(rideDistance);
  line.Char(' ');
  PutTime(line, ride);
  line.Char(' ');
  PutSpeed(line, RideSpeed(ride), 6, 2, unit);
  line.Char(' ');
  line.Real(totalsAfter.TotalHoursParts(), 7, 2);
  PutTotalDistance(line, totalsAfter, 8, 1, unit);
  line.Char(' ');
  PutSpeed(line, totalsAfter.AverageSpeed(), 8, 2, unit);
}

}  // namespace spokepad
