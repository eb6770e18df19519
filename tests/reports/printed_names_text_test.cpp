/*
 * Checks the line of start, destination, route and bike names printed for a ride. PrintedNamesText
 * lays out four given names, while PrintedNamesTexts finds them from a ride's indices and keeps a
 * limited number of finished texts. Lists supplies the names and builds the expected line afresh
 * each time, so a kept text that belonged to another ride would show as a difference.
 */
#include "reports/printed_names_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rides/ride_fixtures.h"

namespace spokepad {
namespace {

std::vector<std::string> Places(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("Place " + std::to_string(i));
  return names;
}

struct Lists {
  NameList starts{Places(140)};
  NameList destinations{{"M\x81hle", "ABCDEFGHIJKLMNOPQRST"}};
  NameList routes{Places(140)};
  ReportBikeList bikes;
  Lists() {
    bikes.fileFound = true;
    bikes.entries = {"A bike of a long name", "Road", "All Bikes"};
  }
  TextReportNames names() const { return {starts, destinations, routes, bikes}; }
  std::string Expected(const RideRecord& ride) const {
    return PrintedNamesText({NameAt(starts, ride.start), NameAt(destinations, ride.destination),
                             NameAt(routes, ride.route), bikes.PrintedName(ride.bike)});
  }
};

RideRecord RideOf(int start, int destination, int route, int bike) {
  // MakeRide takes the bike before the three places, unlike this helper; all other arguments are
  // fixed, so rides differ only in their names.
  return test::MakeRide(1, 1, 10, 1, 0, bike, start, destination, route);
}

TEST(PrintedNamesText, PadsEachNameToItsColumnAndCutsTheBike) {
  // The empty route still fills its column, so the bike does not move left; its 21 characters are
  // cut to 15.
  const std::string text =
      PrintedNamesText({"Home", "ABCDEFGHIJKLMNOPQRST", "", "A bike of a long name"});
  EXPECT_EQ(text,
            " Home                  ABCDEFGHIJKLMNOPQRST                        A bike of a lon");
}

// Kept or not, asked for once or again, each ride's names have the text
// made from its lists, indices outside the lists and beyond ASCII among them.
TEST(PrintedNamesTexts, GiveTheTextOfEachRidesNamesKeptOrNot) {
  const Lists lists;
  PrintedNamesTexts texts(lists.names());
  const std::vector<RideRecord> table = {RideOf(1, 1, 1, 1),        RideOf(0, 2, -1, 2),
                                         RideOf(-32768, 3, 141, 3), RideOf(32767, 1, 2, 0),
                                         RideOf(2, 2, 1, -1),       RideOf(1, 1, 1, 1)};
  for (const RideRecord& ride : table) {
    const NamesText made = texts.TextOf(ride);
    EXPECT_EQ(made.text, lists.Expected(ride));
    // Destination 1 holds the byte 81, the only one beyond ASCII in these lists.
    EXPECT_EQ(made.printableAscii, ride.destination != 1) << made.text;
  }
}

// More distinct choices than are kept, twice over: those kept and those made
// each time alike.
TEST(PrintedNamesTexts, GiveTheTextOfChoicesBeyondThoseKept) {
  const Lists lists;
  PrintedNamesTexts texts(lists.names());
  // The 19600 pairs of start and route must outnumber the texts kept, or nothing here would go
  // past the limit.
  static_assert(size_t{140} * 140 > PrintedNamesTexts::kMostHeld);
  for (int pass = 0; pass < 2; ++pass) {
    for (int start = 1; start <= 140; ++start) {
      for (int route = 1; route <= 140; ++route) {
        // The bike follows from start and route: 1 and 1 give bike 1, 1 and 2 give bike 2.
        const RideRecord ride = RideOf(start, 2, route, 1 + (start + route) % 2);
        ASSERT_EQ(texts.TextOf(ride).text, lists.Expected(ride))
            << "start " << start << " route " << route << " pass " << pass;
      }
    }
  }
}

}  // namespace
}  // namespace spokepad
