// The FIT profile's words for its sports, sub-sports and file types, so
// that every message names them as the profile does ("running",
// "indoor_cycling", "course"), never by their numbers; and which of them
// are bike rides.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace spokepad {

struct FitWord {
  int64_t number = 0;
  std::string_view word;
};

// The profile's tables, in the order of their numbers.
std::span<const FitWord> FitSportWords();
std::span<const FitWord> FitSubSportWords();
std::span<const FitWord> FitFileTypeWords();

// The word of a number, empty for one the profile does not name.
std::string_view FitWordOf(std::span<const FitWord> words, int64_t number);

// A sport as the messages name it: "cycling", "running (trail)"; the
// sub-sport only where it says more than "generic".
std::string FitSportText(std::optional<int64_t> sport, std::optional<int64_t> subSport);

// "a FIT course file", "a FIT file of a manufacturer's own type".
std::string FitFileTypeText(int64_t type);

enum class FitSportKind { Ride, Transition, Other };

// Cycling and e-biking of every kind are rides, and so is a cycling
// sub-sport under a sport that says nothing of its own (an indoor trainer
// written as fitness equipment); a multisport race's transitions are none.
FitSportKind KindOfFitSport(std::optional<int64_t> sport, std::optional<int64_t> subSport);

}  // namespace spokepad
