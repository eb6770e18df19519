// The list of activities that a training service's bulk export holds
// (activities.csv): one row for each activity, with its date, type, times in
// seconds and distance, the gear it was done with, and the activity file
// the export holds beside it. Each cycling row is a ride of its own: the
// date gives the month and day, the moving time the hours and minutes, the
// gear the bike; where the import also reads the file it names, the ride
// comes from the file instead (rides/listed_rides.h).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rides/import_names.h"
#include "rides/list_unit.h"
#include "rides/ride_record.h"

namespace spokepad {

// What the import keeps of a list's rows.
struct ListChoice {
  std::optional<int> year;            // only the rows of that year
  bool anySport = false;              // the rows of other sports too
  std::optional<ListUnit> distances;  // --list-units
  char decimalMark = '.';
};

// Whether a header is an activity list's: it names the activity's date and
// type.
bool IsActivityListHeader(const std::vector<std::string>& fields);

// Where each column of a list is among a row's fields; the first where the
// list names one twice (the export writes "Distance" twice, the second in
// meters).
struct ActivityListHeader {
  enum Column { kDate, kType, kMovingTime, kElapsedTime, kDistance, kGear, kFile, kColumnCount };
  std::array<int, kColumnCount> fieldOf{};  // -1 where the list has none
  std::optional<ListUnit> distances;        // as the list or the user says
  std::vector<std::string> problems;
};
ActivityListHeader ReadActivityListHeader(const std::vector<std::string>& fields,
                                          const ListChoice& choice);

enum class ListRowOutcome { Ride, OtherSport, OtherYear, Problem };

struct ListRow {
  ListRowOutcome outcome = ListRowOutcome::Problem;
  RideRecord ride;
  // The problems, for a problem; the type as written, for another sport.
  std::string message;
  // For a ride or another sport: its activity file as the list names it,
  // relative to the list's folder (the Filename column), empty where it
  // names none; and whether the row names its gear.
  std::string file;
  bool gearNamed = false;
  int year = 0;  // the ride's year, as the list writes its date
};
ListRow RideOfListRow(const std::vector<std::string>& fields, const ActivityListHeader& header,
                      ImportLists& lists, const ListChoice& choice);

}  // namespace spokepad
