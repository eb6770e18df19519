/*
 * Writes a finished SeasonsTable out as aligned text or as CSV. The text form works out one label
 * width from the season names, then uses it for the heading and for every block, so the columns
 * line up down the whole table. The CSV form goes season by season, with the row of all bikes
 * before the row of each bike. Both take their distances and speeds through the same unit helpers,
 * and both rely on each bySeason list following the order of table.seasons.
 */
#include "reports/seasons_table.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/pc_text.h"
#include "platform/shown_text.h"
#include "reports/season_units.h"
#include "rides/csv.h"

namespace spokepad {

namespace {

// Each figure right-aligned in the summary report's width, two spaces apart.
constexpr int kFigureWidth = 8;
constexpr std::string_view kGap = "  ";

// The characters a UTF-8 text takes on a line (a byte that continues a
// character adds none).
size_t CharactersOf(std::string_view text) {
  // Continuation bytes have 10 as their top two bits: C3 A9 counts once, for its C3.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  }));
}

// Pads by characters, not bytes, or a label with an accented letter would come out a column short.
// A text already wide enough is left uncut.
std::string PaddedRight(std::string text, size_t width) {
  const size_t has = CharactersOf(text);
  if (has < width) text.append(width - has, ' ');
  return text;
}

std::string RightAligned(std::string_view text) {
  // The min keeps the unsigned subtraction from wrapping for a text over 8 bytes. "Avg km/h" fills
  // the 8 and gets no space, "Rides" gets three.
  std::string aligned(static_cast<size_t>(kFigureWidth) - std::min<size_t>(text.size(), 8), ' ');
  aligned += text;
  return aligned;
}

// The season names as a terminal may show them: they are folder names.
std::vector<std::string> ShownSeasonNames(const SeasonsTable& table) {
  std::vector<std::string> names;
  names.reserve(table.seasons.size() + 1);
  for (const std::string& season : table.seasons) names.push_back(ShownText(season));
  // Kept last, one past the seasons: AppendBlock takes the label of its closing row from
  // names.back().
  names.emplace_back(kAllSeasonsText);
  return names;
}

// The names include the "All years" row, so the width is at least 9 and the heading "Season"
// always fits.
size_t LabelWidth(const std::vector<std::string>& names) {
  size_t width = CharactersOf("Season");
  for (const std::string& name : names) width = std::max(width, CharactersOf(name));
  return width;
}

// A row is the label, then columns of 8 with a gap before each, matching the heading that
// SeasonsTableLines builds from the same width and gap.
std::string FiguresLine(std::string label, size_t labelWidth, const SeasonFigures& figures,
                        DistanceUnit unit) {
  const RunningTotals& totals = figures.totals;
  std::string line = PaddedRight(std::move(label), labelWidth);
  line += kGap;
  line += IntegerText(totals.ridesCounted, kFigureWidth);
  line += kGap;
  line += DistanceFigure(totals.TotalMiles(), kFigureWidth, 1, unit);
  line += kGap;
  line += RealText(totals.TotalHours(), kFigureWidth, 2);
  line += kGap;
  line += SpeedFigure(totals.AverageSpeed(), kFigureWidth, 2, unit);
  // Without a ride there is no longest: the column stays blank.
  if (totals.ridesCounted > 0) {
    line += kGap;
    line += DistanceFigure(figures.longestMiles, kFigureWidth, 1, unit);
  }
  // A blank speed at the end leaves no trailing spaces.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

void AppendBlock(std::vector<std::string>& lines, const std::vector<std::string>& names,
                 size_t labelWidth, const std::vector<SeasonFigures>& bySeason,
                 const SeasonFigures& allSeasons, DistanceUnit unit) {
  // names[i] labels bySeason[i], so bySeason may hold no more entries than there are seasons.
  for (size_t i = 0; i < bySeason.size(); ++i)
    lines.push_back(FiguresLine(names[i], labelWidth, bySeason[i], unit));
  lines.push_back(FiguresLine(names.back(), labelWidth, allSeasons, unit));
}

std::vector<std::string> CsvFigures(std::string_view season, std::string_view bike,
                                    const SeasonFigures& figures, DistanceUnit unit) {
  const RunningTotals& totals = figures.totals;
  const std::optional<long double> speed = totals.AverageSpeed();
  // The order must match the heading in SeasonsTableCsv. A missing speed or longest ride becomes
  // an empty field, not a dropped one, so each row keeps its seven fields.
  return {
      FormulaGuarded(season),
      FormulaGuarded(bike),
      IntegerText(totals.ridesCounted, 0),
      DistanceFigure(totals.TotalMiles(), 0, 1, unit),
      RealText(totals.TotalHours(), 0, 2),
      speed ? SpeedFigure(speed, 0, 2, unit) : std::string(),
      totals.ridesCounted > 0 ? DistanceFigure(figures.longestMiles, 0, 1, unit) : std::string()};
}

}  // namespace

std::vector<std::string> SeasonsTableLines(const SeasonsTable& table, DistanceUnit unit) {
  const std::vector<std::string> names = ShownSeasonNames(table);
  const size_t labelWidth = LabelWidth(names);
  std::string heading = PaddedRight("Season", labelWidth);
  for (std::string_view column :
       {std::string_view("Rides"), DistanceHeading(unit), std::string_view("Hours"),
        SpeedHeading(unit), std::string_view("Longest")}) {
    heading += kGap;
    heading += RightAligned(column);
  }
  std::vector<std::string> lines{heading, std::string(kAllBikes)};
  AppendBlock(lines, names, labelWidth, table.bySeason, table.allSeasons, unit);
  for (const BikeSeasons& bike : table.bikes) {
    // An empty line sets each bike's block apart from the one above.
    lines.emplace_back();
    lines.push_back(PcTextToUtf8(bike.name));
    AppendBlock(lines, names, labelWidth, bike.bySeason, bike.allSeasons, unit);
  }
  return lines;
}

std::string SeasonsTableCsv(const SeasonsTable& table, DistanceUnit unit) {
  std::string csv = CsvLine({"season", "bike", "rides", std::string(DistanceUnitWord(unit)),
                             "hours", "average_" + std::string(SpeedUnitWord(unit)),
                             "longest_" + std::string(DistanceUnitWord(unit))});
  // Adds one season's rows: every bike together, then each bike. An index past a bike's seasons
  // picks its totals over all seasons, which is how the closing call below gets them.
  const auto rowsOf = [&](std::string_view season, const SeasonFigures& everyBike, size_t index) {
    csv += CsvLine(CsvFigures(season, kAllSeasonsField, everyBike, unit));
    for (const BikeSeasons& bike : table.bikes) {
      const SeasonFigures& figures =
          index < bike.bySeason.size() ? bike.bySeason[index] : bike.allSeasons;
      csv += CsvLine(CsvFigures(season, PcTextToUtf8(bike.name), figures, unit));
    }
  };
  for (size_t i = 0; i < table.seasons.size(); ++i) rowsOf(table.seasons[i], table.bySeason[i], i);
  // With two seasons the loop passes 0 and 1, and this call passes 2, past the end of each bike's
  // list. With three bikes the file then has a heading and 3 x 4 = 12 rows.
  rowsOf(kAllSeasonsField, table.allSeasons, table.seasons.size());
  return csv;
}

}  // namespace spokepad
