/*
 * Pins how a sport's written name is sorted into cycling, other or unnamed, and how messages quote
 * it. A table drives SportOfWord through spellings that differ in case, separators and surrounding
 * white space. The second test checks the text SportInWords builds, where a bare number gets a
 * wording of its own.
 */
#include "activities/sport_names.h"

#include <gtest/gtest.h>

namespace spokepad {
namespace {

struct SportCase {
  const char* word;
  ActivitySport sport;
};

TEST(SportNamesTest, OnlyTheKindsOfCyclingAreRides) {
  // Finding "cycling" or "biking" inside a word is not enough, since "motorcycling" and
  // "motorbiking" must come out as Other. Unnamed is kept for text that is empty or all white
  // space; a number still names something, so it is Other.
  const SportCase cases[] = {
      {"cycling", ActivitySport::Cycling},
      {"Biking", ActivitySport::Cycling},  // TCX's word
      {"ride", ActivitySport::Cycling},
      {"Ride", ActivitySport::Cycling},
      {"road_biking", ActivitySport::Cycling},
      {"Road Biking", ActivitySport::Cycling},
      {"mountain_biking", ActivitySport::Cycling},
      {"MountainBikeRide", ActivitySport::Cycling},
      {"gravel_cycling", ActivitySport::Cycling},
      {"GravelRide", ActivitySport::Cycling},
      {"cyclocross", ActivitySport::Cycling},
      {"track_cycling", ActivitySport::Cycling},
      {"indoor_cycling", ActivitySport::Cycling},
      {"virtual_ride", ActivitySport::Cycling},
      {"VirtualRide", ActivitySport::Cycling},
      {"EBikeRide", ActivitySport::Cycling},
      {"e_bike_mountain", ActivitySport::Cycling},
      {"Handcycle", ActivitySport::Cycling},
      {"hand_cycling", ActivitySport::Cycling},
      {" cycling\n", ActivitySport::Cycling},
      {"running", ActivitySport::Other},
      {"Running", ActivitySport::Other},
      {"hiking", ActivitySport::Other},
      {"walking", ActivitySport::Other},
      {"swimming", ActivitySport::Other},
      {"Other", ActivitySport::Other},  // TCX's word for swims, walks, skis ...
      // Words that hold a cycling word but name a motor sport or a horse.
      {"motorcycling", ActivitySport::Other},
      {"motorbiking", ActivitySport::Other},
      {"horseback_riding", ActivitySport::Other},
      {"Car", ActivitySport::Other},
      // Numbers whose meaning their services never published.
      {"1", ActivitySport::Other},
      {"9", ActivitySport::Other},
      {"", ActivitySport::Unnamed},
      {" \n", ActivitySport::Unnamed},
  };
  for (const SportCase& c : cases) {
    // The quotes in the failure text make an empty or blank word visible, and EXPECT lets the
    // remaining rows run after a mismatch.
    EXPECT_EQ(SportOfWord(c.word), c.sport) << "'" << c.word << "'";
  }
}

TEST(SportNamesTest, MessagesNameASportInWordsNeverAsABareNumber) {
  EXPECT_EQ(SportInWords("running"), "'running'");
  EXPECT_EQ(SportInWords("Other"), "'Other'");
  EXPECT_EQ(SportInWords("9"), "an unknown sport code 9");
  // White space around the number is dropped before it is judged and printed, so " 10 " reads as
  // code 10.
  EXPECT_EQ(SportInWords(" 10 "), "an unknown sport code 10");
  // One letter is enough to make it a word, which is quoted as written.
  EXPECT_EQ(SportInWords("9a"), "'9a'");
}

}  // namespace
}  // namespace spokepad
