#include "reports/text_report_lines.h"

#include "platform/number_text.h"
#include "reports/report_lists.h"

namespace spokepad {

namespace {

// A name padded with spaces to 21 characters, so that a name of the full 20
// still has a space after it.
std::string PaddedName(std::string_view name) {
  std::string text(name);
  if (text.size() < 21) text.append(21 - text.size(), ' ');
  return text;
}

// Month and day as "mm/dd", each right-aligned in 2.
std::string DateText(const RideRecord& ride) {
  return IntegerText(ride.month, 2) + "/" + IntegerText(ride.day, 2);
}

// Hours and minutes as "hh:mm", each right-aligned in 2 and padded with spaces.
std::string TimeText(const RideRecord& ride) {
  return IntegerText(ride.hours, 2) + ":" + IntegerText(ride.minutes, 2);
}

}  // namespace

// The month entry keeps its trailing space ("Jan "), so two spaces stand
// before "for" in a monthly title; the screen and the paper have always shown it.
std::string TextReportTitle(int chosenTime, std::string_view timeEntry, std::string_view owner) {
  if (chosenTime == kWholeYear) return "Report for Entire Year for " + std::string(owner);
  return "Monthly Report for Month of " + std::string(timeEntry) + " for " + std::string(owner);
}

std::vector<std::string> ScreenHeadingLines() {
  return {"                          Ride     Total   Total     Total ",
          " Date   Miles    Hr/Mn    Speed    Hours   Miles    Average", std::string(60, '-')};
}

std::string ScreenLine(const RideRecord& ride, const RunningTotals& totalsAfter) {
  return DateText(ride) + "   " + RealText(ride.miles.ToDouble(), 6, 1) + "    " + TimeText(ride) +
         " " + SpeedText(RideSpeed(ride), 8, 2) + "   " + RealText(totalsAfter.TotalHours(), 7, 2) +
         " " + RealText(totalsAfter.TotalMiles(), 8, 1) + "  " +
         SpeedText(totalsAfter.AverageSpeed(), 8, 2);
}

std::vector<std::string> PrintedPageOpening(int pageNumber, std::string_view pageCodes,
                                            std::string_view title) {
  std::vector<std::string> lines;
  lines.emplace_back(pageCodes);
  if (pageNumber > 1) lines.emplace_back("\x0c");
  lines.push_back(std::string(31, ' ') + std::string(title));
  lines.emplace_back();
  lines.emplace_back("                    Ride   Total   Total   Total ");
  lines.push_back(std::string(" Date  Mls  Hr/Mn  Speed   Hours   Miles  Average") +
                  "    From                     To                     Via" +
                  "                Bike");
  lines.push_back(std::string(132, '-'));
  return lines;
}

std::string PrintedLine(const RideRecord& ride, const RunningTotals& totalsAfter,
                        const PrintedNames& names) {
  return DateText(ride) + " " + RealText(ride.miles.ToDouble(), 5, 1) + " " + TimeText(ride) + " " +
         SpeedText(RideSpeed(ride), 6, 2) + " " + RealText(totalsAfter.TotalHours(), 7, 2) +
         RealText(totalsAfter.TotalMiles(), 8, 1) + " " +
         SpeedText(totalsAfter.AverageSpeed(), 8, 2) + " " + PaddedName(names.start) + " " +
         PaddedName(names.destination) + " " + PaddedName(names.route) + " " +
         std::string(names.bike.substr(0, 15));
}

}  // namespace spokepad
