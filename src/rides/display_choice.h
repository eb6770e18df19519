// How the rider reads distances, speeds and dates: miles and mph or
// kilometres and km/h, month before day or day before month. Only what is
// shown and typed follows it; the data files always hold miles and keep
// their month and day apart.
#pragma once

namespace spokepad {

enum class DistanceUnit { Miles, Kilometres };
enum class DateOrder { MonthDay, DayMonth };

struct DisplayChoice {
  DistanceUnit units = DistanceUnit::Miles;
  DateOrder dates = DateOrder::MonthDay;

  bool InKilometres() const { return units == DistanceUnit::Kilometres; }
  bool DayFirst() const { return dates == DateOrder::DayMonth; }
  bool operator==(const DisplayChoice&) const = default;
};

}  // namespace spokepad
