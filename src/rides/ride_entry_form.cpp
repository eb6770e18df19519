#include "rides/ride_entry_form.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lists/name_list.h"
#include "platform/number_text.h"
#include "platform/pc_colour_names.h"
#include "rides/ride_figures.h"
#include "rides/ride_file.h"
#include "rides/ride_limits.h"
#include "rides/ride_selection.h"
#include "rides/shown_distance.h"
#include "toolkit/toolkit.h"
#include "toolkit/warning_box.h"

namespace spokepad {

namespace {

constexpr int kValueColumn = 20;
constexpr int kFormSlot = 1;

enum FormEntry {
  kBikeEntry = 1,
  kMonthEntry,
  kDateEntry,
  kMilesEntry,
  kHoursEntry,
  kMinutesEntry,
  kBeginEntry,
  kEndEntry,
  kViaEntry,
  kSaveEntry,
  kCancelEntry
};

const std::vector<std::string> kFieldTexts = {"Bike   ", "Month  ", "Date   ", "mIles  ",
                                              "Hours  ", "minUtes", "Begin  ", "End    ",
                                              "Via    ", "SAVE   ", "CANCEL "};

// The field list in the rider's unit: the distance's entry keeps its width
// and its hot letter I.
std::vector<std::string> FieldTexts(const DisplayChoice& shown) {
  std::vector<std::string> texts = kFieldTexts;
  if (shown.InKilometres()) texts[kMilesEntry - 1] = "kIlomtr";
  return texts;
}

std::vector<std::string> DayTexts() {
  std::vector<std::string> days;
  for (int d = 1; d <= kMaxDayOfMonth; ++d) days.push_back(std::to_string(d) + " ");
  return days;
}

struct Form {
  RideRecord ride;  // the working values
  std::array<NameList, 4> lists;
  NameList& List(ListKind kind) { return lists[static_cast<size_t>(kind)]; }
};

// Complete means it has a speed: some miles over a riding time above 0.
bool IsComplete(const RideRecord& ride) {
  return ride.miles.ToLongDouble() > 0 && HasRidingTime(ride);
}

void LimitDay(RideRecord& ride) {
  const int most = LastDayOfMonth(ride.month);
  if (ride.day > most) ride.day = static_cast<int16_t>(most);
}

void WriteValue(RideContext& ctx, int row, std::string_view text) {
  MoveCursor(ctx, {kValueColumn, row});
  ConsoleWrite(ctx, text);
}

void WriteName(RideContext& ctx, int row, const NameList& list, int position) {
  WriteValue(ctx, row, std::string(20, ' '));
  WriteValue(ctx, row, NameAt(list, position));
}

void DrawForm(RideContext& ctx, Form& form, std::string_view title) {
  DrawFrame(ctx, {1, 1, 80, 5}, {pc_colour::kWhite, pc_colour::kBlack}, FrameStyle::kSingle);
  WriteCentered(ctx, 2, {pc_colour::kWhite, pc_colour::kBlack}, title);
  WriteCentered(ctx, 3, {pc_colour::kWhite, pc_colour::kBlack},
                " use your mouse or arrow keys to highlight the item you wish to ");
  WriteCentered(ctx, 4, {pc_colour::kWhite, pc_colour::kBlack},
                " update, then either press the mouse button or press enter ");

  const RideRecord& r = form.ride;
  WriteName(ctx, 10, form.List(ListKind::Bike), r.bike);
  WriteValue(ctx, 11, MonthName(r.month));
  WriteValue(ctx, 12, std::to_string(r.day) + " ");
  const DistanceUnit unit = ctx.display.units;
  WriteValue(ctx, 13, RealText(ShownDistance(r.miles.ToLongDouble(), unit), 5, 2));
  WriteValue(ctx, 14, std::to_string(r.hours));
  WriteValue(ctx, 15, std::to_string(r.minutes));
  WriteName(ctx, 16, form.List(ListKind::Start), r.start);
  WriteName(ctx, 17, form.List(ListKind::Destination), r.destination);
  WriteName(ctx, 18, form.List(ListKind::Route), r.route);

  ClearFramedArea(ctx, {1, 23, 80, 25}, {pc_colour::kWhite, pc_colour::kBlack},
                  FrameStyle::kSingle);
  if (IsComplete(r)) {
    // The form shows the speed as the stored real it was worked out into.
    long double speed = RoundToReal48(*RideSpeed(r));
    WriteCentered(ctx, 24, {pc_colour::kWhite, pc_colour::kBlack},
                  "Average Speed for this ride = " + RealText(ShownDistance(speed, unit), 6, 2));
  } else {
    WriteCentered(ctx, 24, {pc_colour::kWhite, pc_colour::kBlack}, "SPOKEPAD");
  }
}

void ShowIncompleteWarning(RideContext& ctx) {
  ShowWarningBox(ctx,
                 ctx.display.InKilometres() ? "  Both Km and some time value   "
                                            : " Both Miles and some time value ",
                 "   for the ride MUST be input.  ", " Please enter values or CANCEL  ");
  ClearScreen(ctx);
}

// A name picker: Enter on the trailing entry adds a name; the field takes
// the picked position, or that of the name already in the list when the one
// typed is equal to it. Gives false when Escape ended the pick.
bool PickListField(RideContext& ctx, Form& form, ListKind kind, int16_t& field) {
  NameList& list = form.List(kind);
  PickResult pick = PickName(ctx, kind, list);
  if (pick.lastKey == keys::kEscape) {
    field = static_cast<int16_t>(pick.index);
    return false;
  }
  int position = pick.index;
  if (pick.index == list.count()) position = AddNameToList(ctx, kind, list);
  field = static_cast<int16_t>(position);
  return true;
}

constexpr int kDistanceFieldWidth = 5;

// A distance as the real field of the form starts with it: in as many
// decimals (2, 1, 0) as fit the field.
std::string DistanceFieldText(double value) {
  for (int decimals = 2; decimals > 0; --decimals) {
    std::string text = RealText(value, 0, decimals);
    if (static_cast<int>(text.size()) <= kDistanceFieldWidth) return text;
  }
  return RealText(value, 0, 0);
}

// Kilometres typed are taken to one decimal, as miles are, and stored as
// the miles that show back as that value.
void ReadKilometres(RideContext& ctx, RideRecord& ride) {
  DrawFilledBox(ctx, {20, 11, 60, 15}, {pc_colour::kWhite, pc_colour::kBlack}, FrameStyle::kSingle);
  const double stored =
      static_cast<double>(ShownDistance(ride.miles.ToLongDouble(), DistanceUnit::Kilometres));
  double kilometres = stored;
  ReadRealField(ctx, {28, 13}, kDistanceFieldWidth, "Enter the km ridden    ", FrameStyle::kBlank,
                kilometres, 0, kMaxRideKilometres);
  // The field starts from the stored value rounded to what it shows: that
  // text given back unchanged (Enter, Escape) keeps the miles' bytes.
  if (DistanceFieldText(kilometres) != DistanceFieldText(stored)) {
    if (std::optional<Real48> miles = MilesOfKilometres(MilesToOneDecimal(kilometres)))
      ride.miles = *miles;
  }
  ClearScreen(ctx);
}

void ReadMiles(RideContext& ctx, RideRecord& ride) {
  if (ctx.display.InKilometres()) {
    ReadKilometres(ctx, ride);
    return;
  }
  DrawFilledBox(ctx, {20, 11, 60, 15}, {pc_colour::kWhite, pc_colour::kBlack}, FrameStyle::kSingle);
  const double stored = static_cast<double>(ride.miles.ToLongDouble());
  double miles = stored;
  ReadRealField(ctx, {28, 13}, 5, "Enter the miles ridden ", FrameStyle::kBlank, miles, 0,
                kMaxRideMiles);
  // Escape or an empty field keep the stored bytes as they are; a typed value
  // is a stored real before it is rounded to one decimal.
  if (miles != stored) ride.miles = Real48::FromDouble(MilesToOneDecimal(RoundToReal48(miles)));
  ClearScreen(ctx);
}

void ReadSmallNumber(RideContext& ctx, int col, std::string_view prompt, int most, int16_t& field) {
  int value = field;
  ReadIntegerField(ctx, {col, 12}, 2, prompt, FrameStyle::kSingle, value, 0, most);
  field = static_cast<int16_t>(value);
  ClearScreen(ctx);
}

void StoreRide(RideContext& ctx, const RideRecord& ride, std::optional<int> editPosition) {
  if (editPosition) {
    ctx.rides.Slot(*editPosition) = ride;
  } else {
    ctx.rides.slots.push_back(ride);
  }
  SortRides(ctx);
  SaveRideTable(ctx, kFormCannotSaveRides);
}

void CloseForm(RideContext& ctx) {
  ClearScreen(ctx);
  RestoreScreen(ctx, kFormSlot);
  DisposeScreen(ctx, kFormSlot);
}

void PickMonth(RideContext& ctx, RideRecord& ride) {
  ConsoleWrite(ctx, "Select Month");
  PickResult pick = PickFromList(ctx, MonthEntries(YearEntry::Without), 20);
  if (pick.lastKey != keys::kEscape) ride.month = static_cast<int16_t>(pick.index);
}

void PickDay(RideContext& ctx, const std::vector<std::string>& dayTexts, RideRecord& ride) {
  ConsoleWrite(ctx, "Select Day of Month");
  PickResult pick = PickFromList(ctx, dayTexts, 20);
  // Unlike the month, Escape here still takes the highlighted day (1 when
  // the highlight was not moved); the month's day limit then comes only
  // at the end of the round.
  ride.day = static_cast<int16_t>(pick.index);
  if (pick.lastKey != keys::kEscape) LimitDay(ride);
}

// The action of the field list's entry `fieldIndex`. False when it leaves the
// form (Escape in the bike picker).
bool EditField(RideContext& ctx, Form& form, int fieldIndex,
               const std::vector<std::string>& dayTexts) {
  RideRecord& ride = form.ride;
  MoveCursor(ctx, {52, 7});
  ctx.toolkit.pickList.left = 50;
  ctx.toolkit.pickList.top = 9;
  switch (fieldIndex) {
    case kBikeEntry:
      return PickListField(ctx, form, ListKind::Bike, ride.bike);
    case kMonthEntry:
      PickMonth(ctx, ride);
      break;
    case kDateEntry:
      PickDay(ctx, dayTexts, ride);
      break;
    case kMilesEntry:
      ReadMiles(ctx, ride);
      break;
    case kHoursEntry:
      ReadSmallNumber(ctx, 30, "How many hours ridden ", kMaxRideHours, ride.hours);
      break;
    case kMinutesEntry:
      ReadSmallNumber(ctx, 28, "How many minutes ridden ", kMaxRideMinutes, ride.minutes);
      break;
    case kBeginEntry:
      PickListField(ctx, form, ListKind::Start, ride.start);
      break;
    case kEndEntry:
      PickListField(ctx, form, ListKind::Destination, ride.destination);
      break;
    case kViaEntry:
      PickListField(ctx, form, ListKind::Route, ride.route);
      break;
    case kSaveEntry:
      if (!IsComplete(ride)) ShowIncompleteWarning(ctx);
      break;
    default:
      break;
  }
  return true;
}

// The one form behind adding and editing: a new ride when `editPosition` is none.
void RunForm(RideContext& ctx, std::optional<int> editPosition) {
  SaveScreen(ctx, kFormSlot);
  ClearScreen(ctx);

  Form form;
  ClearRideTable(ctx);
  for (ListKind kind : kListKinds) {
    form.List(kind) = LoadNameList(ctx, kind, NewEntryText(kind), true);
  }
  const std::vector<std::string> dayTexts = DayTexts();
  LoadRideTable(ctx);

  std::string title;
  if (editPosition) {
    // The chooser's position holds for the file it read; a file changed
    // since then leaves nothing to edit.
    if (*editPosition < 1 || *editPosition > ctx.rides.rideCount()) {
      CloseForm(ctx);
      return;
    }
    title = " Edit Existing Ride ";
    form.ride = ctx.rides.Slot(*editPosition);
  } else {
    title = " ADD NEW RIDE ";
    CalendarDate today = ctx.clock.Today();
    form.ride.month = static_cast<int16_t>(today.month);
    form.ride.day = static_cast<int16_t>(today.day);
    form.ride.bike = form.ride.start = form.ride.destination = form.ride.route = 1;
  }

  RideRecord& ride = form.ride;
  const std::vector<std::string> fieldTexts = FieldTexts(ctx.display);
  for (;;) {
    DrawForm(ctx, form, title);
    ctx.toolkit.pickList.left = 1;
    ctx.toolkit.pickList.top = 9;
    PickResult field = PickFromList(ctx, fieldTexts, 7);
    if (field.lastKey == keys::kEscape) {
      DisposeScreen(ctx, kFormSlot);
      return;
    }
    if (!EditField(ctx, form, field.index, dayTexts)) {
      DisposeScreen(ctx, kFormSlot);
      return;
    }
    LimitDay(ride);
    ClearArea(ctx, {40, 6, 80, 25}, {pc_colour::kWhite, pc_colour::kBlack});
    if (field.index == kSaveEntry && IsComplete(ride)) {
      StoreRide(ctx, ride, editPosition);
      break;
    }
    if (field.index == kCancelEntry) break;
  }
  CloseForm(ctx);
}

}  // namespace

long double MilesToOneDecimal(long double miles) {
  // Read back from the text, digit by digit, so the locale plays no part.
  std::string text = RealText(miles, 5, 1);
  long double whole = 0;
  long double scale = 1;
  bool negative = false, afterPoint = false;
  for (char c : text) {
    if (c == '-') negative = true;
    if (c == '.') afterPoint = true;
    if (c < '0' || c > '9') continue;
    whole = whole * 10 + (c - '0');
    if (afterPoint) scale *= 10;
  }
  long double value = whole / scale;
  return negative ? -value : value;
}

void AddRide(RideContext& ctx) {
  RunForm(ctx, std::nullopt);
}

void EditRide(RideContext& ctx, int position) {
  RunForm(ctx, position);
}

}  // namespace spokepad
