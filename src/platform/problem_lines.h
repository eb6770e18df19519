// The problems of one row or one activity told on one line, each after the
// one before it: "miles '1e3' is not a number; no riding time".
#pragma once
#include <string>
#include <string_view>

namespace spokepad {

inline void AddProblem(std::string& line, std::string_view problem) {
  if (problem.empty()) return;
  if (!line.empty()) line += "; ";
  line += problem;
}

}  // namespace spokepad
