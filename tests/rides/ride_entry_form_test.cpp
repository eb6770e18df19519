/*
 * Runs the ride entry form, for a new ride through AddRide and for a stored one through EditRide,
 * against a test rig with scripted keys. A test first queues the whole key script and notes event
 * indexes on the way, then makes the one call that consumes it, and only afterwards looks at the
 * screens captured at those events. Colours, tones and the bytes of the ride and name files are
 * checked too. The order matters: an index means nothing until the form has run, and a rig's files
 * and clock are set up before that.
 */
#include "rides/ride_entry_form.h"

#include <gtest/gtest.h>

#include "platform/key_code.h"
#include "rides/ride_file.h"
#include "rides/ride_fixtures.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::MakeRide;
using test::RideFileBytes;
using test::ScreenDump;
using test::TestRig;

// One-based positions in the form's field list, in the order the Down key passes them. A field's
// screen row is its number plus 9: kBike is on row 10, kMiles (4) on row 13 and kCancel (11) on
// row 20.
enum Field {
  kBike = 1,
  kMonth,
  kDate,
  kMiles,
  kHours,
  kMinutes,
  // The next three are the start location, the destination and the route, on rows 16 to 18.
  kBegin,
  // Not the End key, which is keys::kEnd. Both names appear in the scripts below.
  kEnd,
  kVia,
  kSave,
  kCancel
};

// Scripts the form's keys and remembers where to look at the screen.
struct FormScript {
  explicit FormScript(TestRig& r) : rig(r) {}
  // The index of the next scripted event in screensAtEvents.
  size_t Next() const { return rig.console.Pending(); }
  // Counts Downs from the top, so it relies on the list highlighting its first entry at each
  // showing. Choose(kMiles) queues three Downs and Enter, wherever the previous choice was made.
  FormScript& Choose(int entry) {
    for (int i = 1; i < entry; ++i) rig.console.Key(keys::kDown);
    rig.console.Key(keys::kEnter);
    return *this;
  }
  // Fits only where a text or number field is open. The Enter accepts the value, so a test that
  // wants to abandon a field queues its keys on the console directly.
  FormScript& Type(std::string_view text) {
    rig.console.Type(text).Key(keys::kEnter);
    return *this;
  }
  // Marks the field list's next showing and leaves it with Escape.
  size_t Leave() {
    // The index has to be taken before Escape is queued; taken afterwards, it would name the event
    // following the Escape.
    size_t at = Next();
    rig.console.Key(keys::kEscape);
    return at;
  }
  // Usable once AddRide or EditRide has returned, as the screens are captured while the form works
  // through the script.
  const CellScreen& ScreenAt(size_t index) const { return rig.console.screensAtEvents.at(index); }
  // Held by reference, so the rig must outlive the script; the tests declare it first.
  TestRig& rig;
};

// With empty lists, position 1 of each is its NEW entry, and that is what an untouched form shows.
// The second decimal typed for the miles is dropped on entry: 12.34 becomes 12.30, and the speed
// is worked out from the kept value, 12.3 miles in half an hour being 24.60.
TEST(EnterRide, NewRideOnAFreshFolder) {
  TestRig rig;
  FormScript s(rig);
  size_t first = s.Next();
  s.Choose(kMiles).Type("12.34");
  size_t afterMiles = s.Next();
  s.Choose(kMinutes).Type("30");
  size_t afterMinutes = s.Next();
  s.Choose(kSave);
  AddRide(rig.ctx);

  const CellScreen& opened = s.ScreenAt(first);
  EXPECT_TRUE(CellsAre(opened, 33, 2, " ADD NEW RIDE ", 15, 0)) << ScreenDump(opened);
  EXPECT_TRUE(CellsAre(opened, 20, 10, "NEW BIKE           "));
  EXPECT_TRUE(CellsAre(opened, 20, 11, "Dec"));
  EXPECT_TRUE(CellsAre(opened, 20, 12, "22 "));
  EXPECT_TRUE(CellsAre(opened, 20, 13, " 0.00"));
  EXPECT_TRUE(CellsAre(opened, 20, 14, "0"));
  EXPECT_TRUE(CellsAre(opened, 20, 15, "0"));
  EXPECT_TRUE(CellsAre(opened, 20, 16, "NEW LOCATION        "));
  EXPECT_TRUE(CellsAre(opened, 20, 17, "NEW LOCATION        "));
  EXPECT_TRUE(CellsAre(opened, 20, 18, "NEW ROUTE           "));
  EXPECT_TRUE(CellsAre(opened, 2, 10, "Bike   "));
  EXPECT_TRUE(CellsAre(opened, 2, 20, "CANCEL "));
  EXPECT_TRUE(CellsAre(opened, 36, 24, "SPOKEPAD", 15, 0));

  EXPECT_TRUE(CellsAre(s.ScreenAt(afterMiles), 20, 13, "12.30"))
      << ScreenDump(s.ScreenAt(afterMiles));
  EXPECT_TRUE(CellsAre(s.ScreenAt(afterMinutes), 22, 24, "Average Speed for this ride =  24.60"));

  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes({MakeRide(12, 22, 12.3L, 0, 30)}));
  // The miles are the last 6 of a record's 22 bytes, here 12.3 as a Real48. The explicit length
  // makes the string exactly those six bytes.
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP").substr(16), std::string("\x84\xCD\xCC\xCC\xCC\x44", 6));
  // Saving with the NEW entries still showing must not put their captions into the name lists.
  for (const char* list : {"BICYCLES.SP", "sp_start.sp", "sp_dest.sp", "sp_via.sp"})
    EXPECT_EQ(rig.ReadFile(list), "") << list;
}

// The speed is miles times 60 over minutes: 5 * 60 / 30 = 10.00. Escape from the field list then
// leaves without storing, even though the ride is complete.
TEST(EnterRide, SpeedBarForFiveMilesInHalfAnHour) {
  TestRig rig;
  FormScript s(rig);
  s.Choose(kMiles).Type("5").Choose(kMinutes).Type("30");
  size_t shown = s.Leave();
  AddRide(rig.ctx);
  EXPECT_TRUE(CellsAre(s.ScreenAt(shown), 22, 24, "Average Speed for this ride =  10.00", 15, 0));
  EXPECT_FALSE(rig.HasFile("RIDEDATA.SP"));
}

TEST(EnterRide, IncompleteRideGetsTheWarningAndTenRisingTones) {
  TestRig rig;
  FormScript s(rig);
  s.Choose(kMiles).Type("5").Choose(kSave);
  size_t warning = s.Next();
  // A single key closes the warning and goes no further: the field list that follows still starts
  // at its top, or the Choose below would miss CANCEL.
  rig.console.Key(' ');
  size_t back = s.Next();
  s.Choose(kCancel);
  AddRide(rig.ctx);

  const CellScreen& box = s.ScreenAt(warning);
  EXPECT_TRUE(CellsAre(box, 24, 11, " Both Miles and some time value ", 15, 4)) << ScreenDump(box);
  EXPECT_TRUE(CellsAre(box, 24, 12, "   for the ride MUST be input.  ", 15, 4));
  EXPECT_TRUE(CellsAre(box, 24, 13, " Please enter values or CANCEL  ", 15, 4));
  // Character 177 is the medium shade block of the PC set, so the screen around the box is covered
  // while the warning stands.
  EXPECT_EQ(box.At(1, 1).ch, 177);
  std::vector<int> expected;
  // The tones climb in steps of 10, from 230 for k = 1 to 320 for k = 10.
  for (int k = 1; k <= 10; ++k) expected.push_back(220 + 10 * k);
  EXPECT_EQ(rig.speaker.Tones(), expected);
  // Twice as many sounds as tones are recorded, and the 20 ms length holds for all of them.
  ASSERT_EQ(rig.speaker.sounds.size(), 20u);
  for (const auto& sound : rig.speaker.sounds) EXPECT_EQ(sound.ms, 20);
  EXPECT_TRUE(CellsAre(s.ScreenAt(back), 20, 13, " 5.00"));  // values unchanged
  EXPECT_FALSE(rig.HasFile("RIDEDATA.SP"));
}

TEST(EnterRide, WarningEndsByItselfAfterNineSeconds) {
  TestRig rig;
  FormScript s(rig);
  s.Choose(kSave);
  // Waits past the nine seconds without a key. Were the warning still up, the screen at the next
  // key would show its box and not the field list.
  rig.console.After(9500);
  size_t back = s.Next();
  s.Choose(kCancel);
  AddRide(rig.ctx);
  EXPECT_TRUE(CellsAre(s.ScreenAt(back), 2, 10, "Bike   ")) << ScreenDump(s.ScreenAt(back));
}

// One way of changing the month or the day, and the day the form shows afterwards. The starting
// date is the clock's, which a new ride takes over.
struct DayCase {
  const char* name;
  int todayMonth, todayDay;
  std::vector<KeyCode> keys;  // after the field list's Enter on Month or Date
  int field;
  const char* dayShown;
};

// Both pickers open on their first entry, not on the ride's value: one Down in the month list
// gives February even when the ride is in March. The day list runs to 31 in any month, so End in
// November gives 31, which is then cut to 30. February allows 29 although the clock says 2025.
// Escape differs between the two: it keeps the old month, but in the day list it takes the
// highlighted day, so 19 turns into 1 if nothing was moved.
const DayCase kDayCases[] = {
    {"april_cuts_31_to_30",
     1,
     31,
     {keys::kDown, keys::kDown, keys::kDown, keys::kEnter},
     kMonth,
     "30 "},
    {"february_cuts_30_to_29", 1, 30, {keys::kDown, keys::kEnter}, kMonth, "29 "},
    {"february_keeps_29", 3, 29, {keys::kDown, keys::kEnter}, kMonth, "29 "},
    {"escape_in_month_keeps_day", 1, 31, {keys::kDown, keys::kEscape}, kMonth, "31 "},
    {"day_31_in_november_is_30", 11, 5, {keys::kEnd, keys::kEnter}, kDate, "30 "},
    {"escape_in_day_without_moving_is_1", 7, 19, {keys::kEscape}, kDate, "1  "},
    {"escape_in_day_takes_the_highlight",
     7,
     19,
     {keys::kDown, keys::kDown, keys::kEscape},
     kDate,
     "3  "},
    {"escape_on_31_in_june_is_30", 6, 2, {keys::kEnd, keys::kEscape}, kDate, "30 "},
};

class DayLimits : public ::testing::TestWithParam<DayCase> {};

// The day is read when the field list shows again, since that is where a day too large for the
// month appears cut.
TEST_P(DayLimits, DayShownAtTheNextCycle) {
  const DayCase& c = GetParam();
  TestRig rig;
  rig.clock.today = {2025, c.todayMonth, c.todayDay};
  FormScript s(rig);
  s.Choose(c.field);
  for (KeyCode k : c.keys) rig.console.Key(k);
  size_t shown = s.Leave();
  AddRide(rig.ctx);
  EXPECT_TRUE(CellsAre(s.ScreenAt(shown), 20, 12, c.dayShown)) << ScreenDump(s.ScreenAt(shown));
}

// The case name becomes part of the test's name, so names in the table must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, DayLimits, ::testing::ValuesIn(kDayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys after each picker's prompt only close it again: Escape for the month, Enter for the
// day.
TEST(EnterRide, MonthAndDayPickersHaveTheirPrompts) {
  TestRig rig;
  FormScript s(rig);
  rig.console.Key(keys::kDown).Key(keys::kEnter);
  size_t month = s.Next();
  rig.console.Key(keys::kEscape);
  s.Choose(kDate);
  size_t day = s.Next();
  rig.console.Key(keys::kEnter);
  s.Leave();
  AddRide(rig.ctx);
  EXPECT_TRUE(CellsAre(s.ScreenAt(month), 52, 7, "Select Month"));
  EXPECT_TRUE(CellsAre(s.ScreenAt(month), 51, 10, "Jan"));
  EXPECT_TRUE(CellsAre(s.ScreenAt(day), 52, 7, "Select Day of Month"));
  EXPECT_TRUE(CellsAre(s.ScreenAt(day), 51, 10, "1  "));
  // Both lists hold entries 20 characters wide: the frame closes in column 71.
  EXPECT_EQ(s.ScreenAt(month).At(71, 9).ch, 191) << ScreenDump(s.ScreenAt(month));
  EXPECT_EQ(s.ScreenAt(day).At(71, 9).ch, 191) << ScreenDump(s.ScreenAt(day));
}

// Values and picker prompts are console writes: they take the console's
// current text colours (light grey on black, as the program leaves them), and
// the form leaves those colours as it found them.
TEST(EnterRide, ValuesAndPromptsInTheCurrentTextColours) {
  TestRig rig;
  // Preconditions for the colour checks below; without them a change in the rig's defaults would
  // look like a fault of the form.
  ASSERT_EQ(rig.ctx.screen.textFg, 7);
  ASSERT_EQ(rig.ctx.screen.textBg, 0);
  rig.WriteFile("BICYCLES.SP", "Road\r\n");
  FormScript s(rig);
  size_t opened = s.Next();
  s.Choose(kBike);
  size_t picker = s.Next();
  // Escape in the bike picker ends the whole form, so the script needs no key after it.
  rig.console.Key(keys::kEscape);
  AddRide(rig.ctx);
  const CellScreen& form = s.ScreenAt(opened);
  // A new ride starts at position 1 of each list, so with a bike on file it opens on that bike and
  // not on NEW BIKE.
  EXPECT_TRUE(CellsAre(form, 20, 10, "Road", 7, 0)) << ScreenDump(form);
  EXPECT_TRUE(CellsAre(form, 20, 11, "Dec", 7, 0));
  EXPECT_TRUE(CellsAre(form, 20, 13, " 0.00", 7, 0));
  EXPECT_TRUE(CellsAre(form, 20, 16, "NEW LOCATION        ", 7, 0));
  EXPECT_TRUE(CellsAre(s.ScreenAt(picker), 52, 7, "Choose BIKE ridden", 7, 0));
  EXPECT_EQ(rig.ctx.screen.textFg, 7);
  EXPECT_EQ(rig.ctx.screen.textBg, 0);
}

// A new name goes to its list file as soon as it is entered, so CANCEL drops the ride but not the
// name. The text written beforehand must be back, colours included, once the form has closed.
TEST(EnterRide, CancelAfterAddingABikeKeepsTheNameAndNotTheRide) {
  TestRig rig;
  std::string rides = RideFileBytes({MakeRide(4, 4, 4)});
  rig.WriteFile("RIDEDATA.SP", rides);
  WriteAt(rig.ctx, {1, 1}, {pc_colour::kYellow, pc_colour::kBlue}, "the screen before");
  FormScript s(rig);
  s.Choose(kBike);
  rig.console.Key(keys::kEnter);  // the bike picker's only entry: NEW BIKE
  s.Type("Trek");
  size_t after = s.Next();
  s.Choose(kCancel);
  AddRide(rig.ctx);
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "Trek\r\n");
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), rides);
  EXPECT_TRUE(CellsAre(s.ScreenAt(after), 20, 10, "Trek                "));
  EXPECT_TRUE(CellsAre(rig.ctx.screen, 1, 1, "the screen before", 14, 1));
}

// Miles and time are filled in so that the ride could be saved; that no file appears is then due
// to the Escape alone. The bike picker differs here from the place and route pickers, where Escape
// returns to the form.
TEST(EnterRide, EscapeInTheBikePickerLeavesWithoutStoring) {
  TestRig rig;
  FormScript s(rig);
  s.Choose(kMiles).Type("10").Choose(kHours).Type("1").Choose(kBike);
  rig.console.Key(keys::kEscape);
  AddRide(rig.ctx);
  EXPECT_FALSE(rig.HasFile("RIDEDATA.SP"));
  // Shows that the form really ended at the Escape and took the script to its end.
  EXPECT_TRUE(rig.console.ScriptDone());
}

TEST(EnterRide, PlacesTakeTheHighlightOnEscapeAndNewNamesOnEnter) {
  TestRig rig;
  rig.WriteFile("sp_start.sp", "Home\r\nWork\r\n");
  rig.WriteFile("sp_dest.sp", "Lake\r\n");
  FormScript s(rig);
  s.Choose(kMiles).Type("8").Choose(kHours).Type("1");
  s.Choose(kBegin);
  rig.console.Key(keys::kDown).Key(keys::kEscape);  // Work, by Escape
  s.Choose(kEnd);
  // The list holds Lake and then NEW LOCATION, so one Down reaches the second. Hill is appended in
  // that place and the ride stores destination 2.
  rig.console.Key(keys::kDown).Key(keys::kEnter);  // NEW LOCATION
  s.Type("Hill");
  s.Choose(kVia);
  // The route list has just its NEW entry. Escape takes position 1 without asking for a name.
  rig.console.Key(keys::kEscape);
  s.Choose(kSave);
  AddRide(rig.ctx);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"),
            RideFileBytes({MakeRide(12, 22, 8, 1, 0, 1, /*start*/ 2, /*destination*/ 2, 1)}));
  EXPECT_EQ(rig.ReadFile("sp_dest.sp"), "Lake\r\nHill\r\n");
  EXPECT_EQ(rig.ReadFile("sp_start.sp"), "Home\r\nWork\r\n");
}

// A town typed with letters the PC set lacks is kept as it is typed in the
// form the import keeps it in: the field and the form show it as the list
// file stores it (Ł as L, ź as z; ó is the PC's code 162).
TEST(EnterRide, ANewPlaceWithLettersThePcSetLacksIsStoredAsShown) {
  TestRig rig;
  FormScript s(rig);
  s.Choose(kMiles).Type("8").Choose(kHours).Type("1");
  s.Choose(kBegin);
  rig.console.Key(keys::kEnter);  // the start picker's only entry: NEW LOCATION
  rig.console.TypeFromTerminal("\u0141\u00F3d\u017A");
  // Taken before Enter is queued, so this screen still shows the open field with the typed name.
  const size_t enter = s.Next();
  rig.console.Key(keys::kEnter);
  const size_t after = s.Next();
  s.Choose(kSave);
  AddRide(rig.ctx);
  EXPECT_EQ(rig.speaker.beeps, 0);
  // The octal escape ends after three digits. Written in hexadecimal it would swallow the
  // following d, which is a hex digit too.
  EXPECT_TRUE(CellsAre(s.ScreenAt(enter), 24 + 14, 13, "L\242dz"));
  EXPECT_TRUE(CellsAre(s.ScreenAt(after), 20, 16, "L\242dz                "));
  EXPECT_EQ(rig.ReadFile("sp_start.sp"), "L\242dz\r\n");
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"),
            RideFileBytes({MakeRide(12, 22, 8, 1, 0, 1, /*start*/ 1, 1, 1)}));
}

// A name typed at NEW that the list already holds picks that entry; the
// list keeps one of it. Names differing in letter case or spaces are others.
TEST(EnterRide, ANewNameAlreadyInTheListPicksThatEntry) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", "Road\r\nTrek\r\n");
  rig.WriteFile("sp_via.sp", "Canal\r\nHills\r\n");
  FormScript s(rig);
  s.Choose(kMiles).Type("8").Choose(kHours).Type("1");
  s.Choose(kBike);
  // Two Downs pass Road and Trek and land on NEW BIKE; the same count passes both routes further
  // down.
  rig.console.Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter);  // NEW BIKE
  s.Type("Trek");
  size_t after = s.Next();
  s.Choose(kVia);
  rig.console.Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter);  // NEW ROUTE
  // Differs from Hills by its first letter only, so it is appended as the third route, and the
  // ride stores route 3 while the bike goes back to the existing 2.
  s.Type("hills");
  s.Choose(kSave);
  AddRide(rig.ctx);
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "Road\r\nTrek\r\n");
  EXPECT_EQ(rig.ReadFile("sp_via.sp"), "Canal\r\nHills\r\nhills\r\n");
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"),
            RideFileBytes({MakeRide(12, 22, 8, 1, 0, /*bike*/ 2, 1, 1, /*route*/ 3)}));
  EXPECT_TRUE(CellsAre(s.ScreenAt(after), 20, 10, "Trek                "));
}

TEST(EnterRide, EditedRideMovesToItsNewDate) {
  TestRig rig;
  RideRecord jan2 = MakeRide(1, 2, 2), may3 = MakeRide(5, 3, 3, 2, 15), jun1 = MakeRide(6, 1, 6);
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({jan2, may3, jun1}));
  FormScript s(rig);
  size_t opened = s.Next();
  s.Choose(kMonth);
  rig.console.Key(keys::kEnter);  // Jan
  s.Choose(kDate);
  rig.console.Key(keys::kEnter);  // 1
  s.Choose(kSave);
  // The ride's number counts from 1 in file order, so 2 is the ride of 3 May. Moved to 1 January,
  // it has to end up ahead of the one of 2 January.
  EditRide(rig.ctx, 2);
  EXPECT_TRUE(CellsAre(s.ScreenAt(opened), 30, 2, " Edit Existing Ride "));
  EXPECT_TRUE(CellsAre(s.ScreenAt(opened), 20, 11, "May"));
  EXPECT_TRUE(CellsAre(s.ScreenAt(opened), 20, 14, "2"));
  EXPECT_TRUE(CellsAre(s.ScreenAt(opened), 20, 15, "15"));
  RideRecord edited = may3;
  edited.month = 1;
  edited.day = 1;
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes({edited, jan2, jun1}));
}

// A file written elsewhere can hold 1 hour and -60 minutes: no riding time at
// all. The form shows no speed for it and will not save it as it is.
TEST(EnterRide, ATimeAddingUpToNothingHasNoSpeedAndIsNotSaved) {
  TestRig rig;
  // Neither time field is zero, yet 60 minutes less 60 leave nothing. A check of the two fields
  // one by one would let the ride through, and the speed would divide by zero.
  const RideRecord noTime = MakeRide(7, 4, 12, 1, -60);
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({noTime}));
  FormScript s(rig);
  size_t opened = s.Next();
  s.Choose(kSave);
  size_t warning = s.Next();
  rig.console.Key(' ');
  s.Choose(kMinutes).Type("30");
  size_t mended = s.Next();
  s.Choose(kSave);
  EditRide(rig.ctx, 1);

  // With no speed to show, the bottom line keeps the program's name. Once the minutes are 30, 12
  // miles in 1.5 hours give 8.00.
  EXPECT_TRUE(CellsAre(s.ScreenAt(opened), 36, 24, "SPOKEPAD", 15, 0))
      << ScreenDump(s.ScreenAt(opened));
  EXPECT_TRUE(CellsAre(s.ScreenAt(warning), 24, 11, " Both Miles and some time value ", 15, 4));
  EXPECT_EQ(rig.speaker.Tones().size(), 10u);
  EXPECT_TRUE(CellsAre(s.ScreenAt(mended), 22, 24, "Average Speed for this ride =   8.00", 15, 0));
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes({MakeRide(7, 4, 12, 1, 30)}));
}

TEST(EnterRide, EscapeInTheHoursFieldKeepsTheHours) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(8, 8, 20, 3, 0)}));
  FormScript s(rig);
  s.Choose(kHours);
  // The digit is typed but never accepted: Escape drops it and the stored 3 stays.
  rig.console.Type("7").Key(keys::kEscape);
  size_t shown = s.Next();
  s.Choose(kSave);
  EditRide(rig.ctx, 1);
  EXPECT_TRUE(CellsAre(s.ScreenAt(shown), 20, 14, "3 "));
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes({MakeRide(8, 8, 20, 3, 0)}));
}

// A ride written elsewhere with values beyond the fields' ranges keeps them,
// byte for byte, when their fields are left with Escape.
TEST(EnterRide, EscapeKeepsStoredValuesOutsideTheFieldsRanges) {
  // Each of the three values is past its field's limit: 123456 miles against 99999, 30 hours
  // against 23, 75 minutes against 59. The limits apply to what is typed, not to what is already
  // stored, so saving still works.
  TestRig rig;
  const RideRecord foreign = MakeRide(8, 8, 123456, 30, 75);
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({foreign}));
  FormScript s(rig);
  s.Choose(kMiles);
  size_t milesField = s.Next();
  rig.console.Key(keys::kEscape);
  s.Choose(kHours);
  size_t hoursField = s.Next();
  rig.console.Key(keys::kEscape);
  s.Choose(kMinutes);
  rig.console.Key(keys::kEscape);
  size_t shown = s.Next();
  s.Choose(kSave);
  EditRide(rig.ctx, 1);
  // The value follows the prompt, whose 23 characters start in column 28, hence column 51. For the
  // hours, 22 characters from column 31 lead to column 53.
  EXPECT_TRUE(CellsAre(s.ScreenAt(milesField), 51, 13, "123456"));
  EXPECT_TRUE(CellsAre(s.ScreenAt(hoursField), 53, 12, "30"));
  EXPECT_TRUE(CellsAre(s.ScreenAt(shown), 20, 13, "123456.00"));
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes({foreign}));
}

TEST(EnterRide, HoursAndMinutesFieldsAskInTheirBoxes) {
  TestRig rig;
  FormScript s(rig);
  s.Choose(kHours);
  size_t hours = s.Next();
  s.Type("2").Choose(kMinutes);
  size_t minutes = s.Next();
  s.Type("45");
  size_t shown = s.Leave();
  AddRide(rig.ctx);
  EXPECT_TRUE(CellsAre(s.ScreenAt(hours), 31, 12, "How many hours ridden "))
      << ScreenDump(s.ScreenAt(hours));
  // Character 218 is a frame's upper left corner, one column and one row before the prompt.
  EXPECT_EQ(s.ScreenAt(hours).At(30, 11).ch, 218);
  EXPECT_TRUE(CellsAre(s.ScreenAt(minutes), 29, 12, "How many minutes ridden "));
  EXPECT_TRUE(CellsAre(s.ScreenAt(shown), 20, 14, "2"));
  EXPECT_TRUE(CellsAre(s.ScreenAt(shown), 20, 15, "45"));
}

TEST(EnterRide, MilesBoxAsksInsideItsFrame) {
  TestRig rig;
  FormScript s(rig);
  s.Choose(kMiles);
  size_t box = s.Next();
  s.Type("3");
  s.Leave();
  AddRide(rig.ctx);
  const CellScreen& shown = s.ScreenAt(box);
  EXPECT_TRUE(CellsAre(shown, 28, 13, "Enter the miles ridden ")) << ScreenDump(shown);
  // The corners, 218 at the upper left and 217 at the lower right, pin the box to columns 20 to 60
  // and rows 11 to 15.
  EXPECT_EQ(shown.At(20, 11).ch, 218);
  EXPECT_EQ(shown.At(60, 15).ch, 217);
}

TEST(EnterRide, PositionsBeyondTheListsShowEmptyNamesAndAreKept) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", "Road\r\n");
  // The bike list has two entries, Road and NEW BIKE, so position 7 points past it, as 30 and 5 do
  // in their empty lists. Saving must write such positions back unchanged and not pull them into
  // range.
  RideRecord odd =
      MakeRide(9, 9, 9, 1, 0, /*bike*/ 7, /*start*/ 30, /*destination*/ 2, /*route*/ 5);
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({odd}));
  FormScript s(rig);
  size_t opened = s.Next();
  s.Choose(kSave);
  EditRide(rig.ctx, 1);
  const CellScreen& shown = s.ScreenAt(opened);
  for (int row : {10, 16, 18}) EXPECT_TRUE(CellsAre(shown, 20, row, std::string(20, ' ')));
  // Destination 2 is the trailing entry of an empty list.
  EXPECT_TRUE(CellsAre(shown, 20, 17, std::string(20, ' ')));
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), RideFileBytes({odd}));
}

TEST(EnterRide, AddingToADiaryOfMoreThanNineHundredRidesKeepsThemAll) {
  TestRig rig;
  std::vector<RideRecord> rides;
  // Days stay within 1 to 28, so that each date exists in whichever month it falls.
  for (int i = 0; i < 950; ++i) rides.push_back(MakeRide(1 + i % 12, 1 + i % 28, i));
  rig.WriteFile("RIDEDATA.SP", RideFileBytes(rides));
  FormScript s(rig);
  s.Choose(kMiles).Type("1").Choose(kHours).Type("1").Choose(kSave);
  AddRide(rig.ctx);
  // 950 rides and the new one, at 22 bytes a record.
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP").size(), 951u * 22);
}

TEST(EnterRide, SaveSortsWithTheWaitScreen) {
  TestRig rig;
  // The first ride shares the new ride's date. The new one must land behind it and ahead of the
  // ride of the 23rd.
  rig.WriteFile("RIDEDATA.SP", RideFileBytes({MakeRide(12, 22, 1), MakeRide(12, 23, 2)}));
  FormScript s(rig);
  s.Choose(kMiles).Type("3").Choose(kHours).Type("1").Choose(kSave);
  AddRide(rig.ctx);
  EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"),
            RideFileBytes({MakeRide(12, 22, 1), MakeRide(12, 22, 3), MakeRide(12, 23, 2)}));
  // The last thing shown before the file was written: the wait screen.
  EXPECT_TRUE(CellsAre(rig.console.shown, 27, 13, "Please Wait - Sorting Rides", 15, 4));
}

struct MilesCase {
  long double typed;
  long double kept;
};

TEST(MilesToOneDecimal, RoundsAsTheOneDecimalTextReads) {
  const MilesCase cases[] = {{12.34L, 12.3L}, {7.25L, 7.3L},  {0.04L, 0.0L},
                             {2.96L, 3.0L},   {99999, 99999}, {0.15L, 0.2L}};
  for (MilesCase c : cases) {
    // Puts the input in the form a stored distance has, so the rounding starts from the same bits
    // as in a ride.
    long double typed = RoundToReal48(c.typed);
    // Compared as Real48, because two long doubles for one decimal value can differ in bits that
    // the stored form does not keep.
    EXPECT_EQ(Real48::FromDouble(MilesToOneDecimal(typed)), Real48::FromDouble(c.kept))
        << static_cast<double>(c.typed);
  }
}

}  // namespace
}  // namespace spokepad

namespace spokepad {
namespace {

// The number fields take a value up to what a ride may hold (23 hours, 59
// minutes, 99999 miles) and refuse one just past it.
struct FieldLimitCase {
  // A number field with its largest value. A null refusedRange skips the refusal half of the test.
  int field;
  int most;
  int valueRow;  // where the form shows the value
  const char* shownAtMost;
  const char* refusedRange;  // as the refusal words it; none when one more does not fit the field
};

TEST(EnterRide, NumberFieldsTakeTheRidesLimitsAndRefuseOneMore) {
  const FieldLimitCase cases[] = {
      {kHours, 23, 14, "23", "0 to 23"},
      {kMinutes, 59, 15, "59", "0 to 59"},
      // Five characters wide: a sixth digit cannot be typed.
      {kMiles, 99999, 13, "99999.00", nullptr},
  };
  for (const FieldLimitCase& c : cases) {
    TestRig rig;
    FormScript s(rig);
    size_t refusal = 0, refused = 0;
    if (c.refusedRange != nullptr) {
      // One past the limit, 24 for the hours, still fits the field's width and so is refused at
      // Enter, not while typing.
      s.Choose(c.field).Type(std::to_string(c.most + 1));
      refusal = s.Next();
      // One key for the refusal message, then Escape to leave the field with its old value.
      rig.console.Key('x').Key(keys::kEscape);
      refused = s.Next();
    }
    s.Choose(c.field).Type(std::to_string(c.most));
    const size_t taken = s.Leave();
    AddRide(rig.ctx);
    if (c.refusedRange != nullptr) {
      // Searches the whole screen text, so the test fixes the wording of the refusal but not its
      // place.
      EXPECT_NE(ScreenDump(s.ScreenAt(refusal))
                    .find(std::string("Error value must be in the range ") + c.refusedRange),
                std::string::npos)
          << ScreenDump(s.ScreenAt(refusal));
      // The blank after the zero matters: it shows that nothing of the refused two-digit number
      // was left behind.
      EXPECT_TRUE(CellsAre(s.ScreenAt(refused), 20, c.valueRow, "0 ")) << c.most;
    }
    EXPECT_TRUE(CellsAre(s.ScreenAt(taken), 20, c.valueRow, c.shownAtMost))
        << ScreenDump(s.ScreenAt(taken));
  }
}

}  // namespace
}  // namespace spokepad
