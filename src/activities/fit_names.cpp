/*
 * Turns the numbers that FIT messages carry for sports, sub-sports and file types into words, and
 * sorts sports into rides, transitions and the rest. The two text functions share one binary
 * search over constant tables, then build their phrase around the word it finds, or around a
 * fallback when it finds none. The sorting into kinds works on the numbers alone and never looks
 * at the words. Nothing here changes after compilation, so the functions need no order of calls.
 */
#include "activities/fit_names.h"

#include <algorithm>
#include <array>

namespace spokepad {

namespace {

// Written after the profile of the FIT format's own SDK, which a test
// compares them with.
constexpr FitWord kSports[] = {
    {0, "generic"},
    {1, "running"},
    {2, "cycling"},
    {3, "transition"},
    {4, "fitness_equipment"},
    {5, "swimming"},
    {6, "basketball"},
    {7, "soccer"},
    {8, "tennis"},
    {9, "american_football"},
    {10, "training"},
    {11, "walking"},
    {12, "cross_country_skiing"},
    {13, "alpine_skiing"},
    {14, "snowboarding"},
    {15, "rowing"},
    {16, "mountaineering"},
    {17, "hiking"},
    {18, "multisport"},
    {19, "paddling"},
    {20, "flying"},
    {21, "e_biking"},
    {22, "motorcycling"},
    {23, "boating"},
    {24, "driving"},
    {25, "golf"},
    {26, "hang_gliding"},
    {27, "horseback_riding"},
    {28, "hunting"},
    {29, "fishing"},
    {30, "inline_skating"},
    {31, "rock_climbing"},
    {32, "sailing"},
    {33, "ice_skating"},
    {34, "sky_diving"},
    {35, "snowshoeing"},
    {36, "snowmobiling"},
    {37, "stand_up_paddleboarding"},
    {38, "surfing"},
    {39, "wakeboarding"},
    {40, "water_skiing"},
    {41, "kayaking"},
    {42, "rafting"},
    {43, "windsurfing"},
    {44, "kitesurfing"},
    {45, "tactical"},
    {46, "jumpmaster"},
    {47, "boxing"},
    {48, "floor_climbing"},
    {49, "baseball"},
    {53, "diving"},
    {56, "shooting"},
    {58, "winter_sport"},
    {59, "grinding"},
    {62, "hiit"},
    {63, "video_gaming"},
    {64, "racket"},
    {65, "wheelchair_push_walk"},
    {66, "wheelchair_push_run"},
    {67, "meditation"},
    {68, "para_sport"},
    {69, "disc_golf"},
    {70, "team_sport"},
    {71, "cricket"},
    {72, "rugby"},
    {73, "hockey"},
    {74, "lacrosse"},
    {75, "volleyball"},
    {76, "water_tubing"},
    {77, "wakesurfing"},
    {78, "water_sport"},
    {79, "archery"},
    {80, "mixed_martial_arts"},
    {81, "motor_sports"},
    {82, "snorkeling"},
    {83, "dance"},
    {84, "jump_rope"},
    {85, "pool_apnea"},
    {86, "mobility"},
    {87, "geocaching"},
    {88, "canoeing"},
    {254, "all"},
};

// Rows must stay in ascending order of number, here and in the other two tables, because FitWordOf
// searches them by halves: a row out of place could make its own or another number come back
// unnamed. Gaps are fine, as between 59 and 62.
constexpr FitWord kSubSports[] = {
    {0, "generic"},
    {1, "treadmill"},
    {2, "street"},
    {3, "trail"},
    {4, "track"},
    {5, "spin"},
    {6, "indoor_cycling"},
    {7, "road"},
    {8, "mountain"},
    {9, "downhill"},
    {10, "recumbent"},
    {11, "cyclocross"},
    {12, "hand_cycling"},
    {13, "track_cycling"},
    {14, "indoor_rowing"},
    {15, "elliptical"},
    {16, "stair_climbing"},
    {17, "lap_swimming"},
    {18, "open_water"},
    {19, "flexibility_training"},
    {20, "strength_training"},
    {21, "warm_up"},
    {22, "match"},
    {23, "exercise"},
    {24, "challenge"},
    {25, "indoor_skiing"},
    {26, "cardio_training"},
    {27, "indoor_walking"},
    {28, "e_bike_fitness"},
    {29, "bmx"},
    {30, "casual_walking"},
    {31, "speed_walking"},
    {32, "bike_to_run_transition"},
    {33, "run_to_bike_transition"},
    {34, "swim_to_bike_transition"},
    {35, "atv"},
    {36, "motocross"},
    {37, "backcountry"},
    {38, "resort"},
    {39, "rc_drone"},
    {40, "wingsuit"},
    {41, "whitewater"},
    {42, "skate_skiing"},
    {43, "yoga"},
    {44, "pilates"},
    {45, "indoor_running"},
    {46, "gravel_cycling"},
    {47, "e_bike_mountain"},
    {48, "commuting"},
    {49, "mixed_surface"},
    {50, "navigate"},
    {51, "track_me"},
    {52, "map"},
    {53, "single_gas_diving"},
    {54, "multi_gas_diving"},
    {55, "gauge_diving"},
    {56, "apnea_diving"},
    {57, "apnea_hunting"},
    {58, "virtual_activity"},
    {59, "obstacle"},
    {62, "breathing"},
    {63, "ccr_diving"},
    {65, "sail_race"},
    {66, "expedition"},
    {67, "ultra"},
    {68, "indoor_climbing"},
    {69, "bouldering"},
    {70, "hiit"},
    {71, "indoor_grinding"},
    {72, "hunting_with_dogs"},
    {73, "amrap"},
    {74, "emom"},
    {75, "tabata"},
    {77, "esport"},
    {78, "triathlon"},
    {79, "duathlon"},
    {80, "brick"},
    {81, "swim_run"},
    {82, "adventure_race"},
    {83, "trucker_workout"},
    {84, "pickleball"},
    {85, "padel"},
    {86, "indoor_wheelchair_walk"},
    {87, "indoor_wheelchair_run"},
    {88, "indoor_hand_cycling"},
    {90, "field"},
    {91, "ice"},
    {92, "ultimate"},
    {93, "platform"},
    {94, "squash"},
    {95, "badminton"},
    {96, "racquetball"},
    {97, "table_tennis"},
    {98, "overland"},
    {99, "trolling_motor"},
    {110, "fly_canopy"},
    {111, "fly_paraglide"},
    {112, "fly_paramotor"},
    {113, "fly_pressurized"},
    {114, "fly_navigate"},
    {115, "fly_timer"},
    {116, "fly_altimeter"},
    {117, "fly_wx"},
    {118, "fly_vfr"},
    {119, "fly_ifr"},
    {121, "dynamic_apnea"},
    {123, "enduro"},
    {124, "rucking"},
    {125, "rally"},
    {126, "pool_triathlon"},
    {127, "e_bike_enduro"},
    {147, "station"},
    {254, "all"},
};

// The types 0xF7 to 0xFE are the manufacturers' own, named below.
constexpr FitWord kFileTypes[] = {
    {1, "device"},
    {2, "settings"},
    {3, "sport"},
    {4, "activity"},
    {5, "workout"},
    {6, "course"},
    {7, "schedules"},
    {9, "weight"},
    {10, "totals"},
    {11, "goals"},
    {14, "blood_pressure"},
    {15, "monitoring_a"},
    {20, "activity_summary"},
    {28, "monitoring_daily"},
    {32, "monitoring_b"},
    {34, "segment"},
    {35, "segment_list"},
    {40, "exd_configuration"},
    {66, "tsb_sonar_events"},
    {67, "tsb_diver_config"},
};

// Stands for both sport 0 and sub-sport 0, since the two tables give 0 the same word.
constexpr int64_t kGeneric = 0;
constexpr int64_t kCycling = 2;
constexpr int64_t kTransition = 3;
constexpr int64_t kFitnessEquipment = 4;
constexpr int64_t kEBiking = 21;
// Both ends belong to the range, 247 to 254, so 255 falls outside it and is looked up like an
// ordinary type.
constexpr int64_t kFirstManufacturersType = 0xF7;
constexpr int64_t kLastManufacturersType = 0xFE;

// The sub-sports of bike riding: spin, indoor_cycling, road, mountain,
// downhill, recumbent, cyclocross, hand_cycling, track_cycling,
// e_bike_fitness, bmx, gravel_cycling, e_bike_mountain, commuting,
// mixed_surface, indoor_hand_cycling, enduro, e_bike_enduro.
constexpr std::array<int64_t, 18> kCyclingSubSports = {5,  6,  7,  8,  9,  10, 11, 12,  13,
                                                       28, 29, 46, 47, 48, 49, 88, 123, 127};
// bike_to_run_transition, run_to_bike_transition, swim_to_bike_transition.
constexpr std::array<int64_t, 3> kTransitionSubSports = {32, 33, 34};

// An absent number is in no list, so callers can pass an optional straight from a message. The
// search is linear, so the lists need no order.
bool OneOf(std::span<const int64_t> numbers, std::optional<int64_t> number) {
  return number && std::find(numbers.begin(), numbers.end(), *number) != numbers.end();
}

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it and
// the words in it.
std::span<const FitWord> FitSportWords() {
  return kSports;
}
std::span<const FitWord> FitSubSportWords() {
  return kSubSports;
}
std::span<const FitWord> FitFileTypeWords() {
  return kFileTypes;
}

// Needs `words` ascending by number. The search stops at the first row not below `number`, which
// for a gap is the next row up: sport 50 lands on 53, "diving", and the comparison afterwards
// turns that into an empty word.
std::string_view FitWordOf(std::span<const FitWord> words, int64_t number) {
  const auto found =
      std::lower_bound(words.begin(), words.end(), number,
                       [](const FitWord& word, int64_t wanted) { return word.number < wanted; });
  // The end must be tested first: a number above the last row, such as 300, leaves `found` past
  // the table, where there is nothing to read.
  return found != words.end() && found->number == number ? found->word : std::string_view();
}

// Sport 1 with sub-sport 3 gives "running (trail)". The text is empty when there is no sport and
// the sub-sport is absent or generic. Words keep their underscores here, unlike in
// FitFileTypeText.
std::string FitSportText(std::optional<int64_t> sport, std::optional<int64_t> subSport) {
  std::string text;
  if (sport) {
    const std::string_view word = FitWordOf(kSports, *sport);
    text = word.empty() ? "a sport the FIT profile does not name" : std::string(word);
  }
  // An unnamed sub-sport still passes this test, so 60 under cycling reads "cycling (unnamed
  // sub-sport)" rather than being dropped.
  if (subSport && *subSport != kGeneric) {
    const std::string_view word = FitWordOf(kSubSports, *subSport);
    const std::string sub = word.empty() ? "unnamed sub-sport" : std::string(word);
    // Without a sport the sub-sport stands alone, so 6 by itself gives "indoor_cycling" with no
    // brackets.
    text = text.empty() ? sub : text + " (" + sub + ")";
  }
  return text;
}

std::string FitFileTypeText(int64_t type) {
  // Tested before the lookup because the table has no rows in this range; otherwise these types
  // would be told as ones the profile does not name.
  if (type >= kFirstManufacturersType && type <= kLastManufacturersType)
    return "a FIT file of a manufacturer's own type";
  const std::string_view word = FitWordOf(kFileTypes, type);
  if (word.empty()) return "a FIT file of a type the FIT profile does not name";
  // Copied because the table's words are constant and the underscores are replaced in place: type
  // 14 becomes "a FIT blood pressure file".
  std::string text(word);
  std::replace(text.begin(), text.end(), '_', ' ');
  return "a FIT " + text + " file";
}

// The order of the tests decides the kind. Transitions come first, so cycling with sub-sport 32 is
// a Transition, although its sport alone would make it a Ride. An absent sport or sub-sport equals
// no number and simply fails these comparisons.
FitSportKind KindOfFitSport(std::optional<int64_t> sport, std::optional<int64_t> subSport) {
  if (sport == kTransition || OneOf(kTransitionSubSports, subSport))
    return FitSportKind::Transition;
  if (sport == kCycling || sport == kEBiking) return FitSportKind::Ride;
  const bool saysNothingOfItsOwn = !sport || sport == kGeneric || sport == kFitnessEquipment;
  // A sport with a meaning of its own outweighs the sub-sport: fitness equipment (4) with
  // indoor_cycling (6) is a Ride, but running (1) with the same 6 is Other. Fitness equipment with
  // treadmill (1) is Other too.
  if (saysNothingOfItsOwn && OneOf(kCyclingSubSports, subSport)) return FitSportKind::Ride;
  return FitSportKind::Other;
}

}  // namespace spokepad
