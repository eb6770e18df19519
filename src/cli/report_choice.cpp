#include "cli/report_choice.h"

#include "platform/pc_text.h"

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
  if (pc.problem) return std::nullopt;
  for (size_t i = 0; i < bikes.entries.size(); ++i) {
    if (bikes.entries[i] == pc.pcText) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace spokepad
