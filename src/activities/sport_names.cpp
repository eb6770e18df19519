#include "activities/sport_names.h"

#include <algorithm>
#include <iterator>

#include "platform/shown_text.h"

namespace spokepad {

namespace {

// The words of cycling, in lower case without spaces, underscores or
// hyphens, so that "road_biking", "Road Biking" and "RoadBiking" are one.
// They are whole words, not parts: "motorcycling" and "motorbiking" hold
// "cycling" and "biking" and are no rides.
constexpr std::string_view kCyclingWords[] = {
    // the plain names, in the spellings the services and devices write
    "biking",
    "bike",
    "cycling",
    "cycle",
    "ride",
    "bikeride",
    "cycleride",
    "bicycle",
    "bicycling",
    // road and track
    "roadbiking",
    "roadcycling",
    "roadride",
    "roadbike",
    "trackcycling",
    "trackriding",
    "bikecommuting",
    "commuteride",
    // off the road
    "mountainbiking",
    "mountainbike",
    "mountainbikeride",
    "mtb",
    "downhillbiking",
    "gravelcycling",
    "gravelride",
    "gravelbiking",
    "gravel",
    "cyclocross",
    "bmx",
    // indoors and on screen
    "indoorcycling",
    "indoorbiking",
    "indoorride",
    "virtualride",
    "virtualcycling",
    "spinning",
    "stationarybike",
    // with a motor's help
    "ebikeride",
    "ebike",
    "ebiking",
    "ebikefitness",
    "ebikemountain",
    "emountainbikeride",
    "emountainbike",
    // by hand, lying down
    "handcycle",
    "handcycling",
    "indoorhandcycling",
    "recumbentcycling",
    "recumbent",
    "velomobile",
};

std::string Folded(std::string_view word) {
  std::string folded;
  for (char c : word) {
    if (c == ' ' || c == '_' || c == '-' || c == '\t' || c == '\r' || c == '\n') continue;
    folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return folded;
}

std::string_view Trimmed(std::string_view word) {
  const size_t first = word.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return word.substr(first, word.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsNumber(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

ActivitySport SportOfWord(std::string_view word) {
  const std::string folded = Folded(word);
  if (folded.empty()) return ActivitySport::Unnamed;
  const bool cycling = std::find(std::begin(kCyclingWords), std::end(kCyclingWords), folded) !=
                       std::end(kCyclingWords);
  return cycling ? ActivitySport::Cycling : ActivitySport::Other;
}

std::string SportInWords(std::string_view word) {
  const std::string_view trimmed = Trimmed(word);
  if (IsNumber(trimmed)) {
    // Long runs of digits are cut as any field of a message is.
    return "an unknown sport code " + ShownField(trimmed);
  }
  return QuotedField(word);
}

}  // namespace spokepad
