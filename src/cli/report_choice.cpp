/*
 * Turns month and bike names into positions counted from 1, and words the messages for names that
 * match nothing. A name not given chooses the whole year or all bikes, while an unmatched one
 * gives no value, so callers can tell the two apart.
 */
#include "cli/report_choice.h"

#include "platform/pc_text.h"
#include "platform/shown_text.h"
#include "rides/month_names.h"

namespace spokepad {

std::optional<int> TimeIndexOf(const std::optional<std::string>& name) {
  if (!name) return kWholeYear;
  const std::vector<std::string> months = MonthEntries(YearEntry::Last);
  for (size_t i = 0; i < months.size(); ++i) {
    if (*name == months[i]) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::optional<int> BikeIndexOf(const ReportBikeList& bikes,
                               const std::optional<std::string>& name) {
  if (!name) return bikes.allBikesIndex();
  // As an import stores a name: a bike imported as "Køge" is kept as
  // "Koge", and asked for by either.
  FoldedPcText pc = FoldToPcText(*name);
  // A name that cannot be folded is answered like one the list lacks.
  if (pc.problem) return std::nullopt;
  for (size_t i = 0; i < bikes.entries.size(); ++i) {
    if (bikes.entries[i] == pc.pcText) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::string UnknownTimeLine(const std::string& name) {
  std::string line = "unknown time " + QuotedText(name) + " (";
  for (std::string_view month : kMonthNames) line.append(month).append(", ");
  // Cuts the ", " left after the last month, so the line ends "Dec or Year)" when those are the
  // names.
  line.resize(line.size() - 2);
  return line.append(" or ").append(kYearName).append(")");
}

std::string UnknownBikeLine(const ReportBikeList& bikes, const std::string& name) {
  std::string line = "unknown bike " + QuotedText(name);
  if (!bikes.fileFound) return line + "; the diary has no list of bikes, only All Bikes";
  // The last entry is All Bikes itself.
  const size_t named = bikes.entries.size() - 1;
  if (named == 0) return line + "; the diary's list of bikes is empty, only All Bikes";
  line += "; the diary's bikes: ";
  for (size_t i = 0; i < named; ++i) {
    if (i > 0) line += ", ";
    line += QuotedText(PcTextToUtf8(bikes.entries[i]));
  }
  return line + " (or All Bikes)";
}

}  // namespace spokepad
