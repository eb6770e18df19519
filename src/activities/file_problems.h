// The problems of one import file as they are told: the first few in full,
// the rest only counted, so that a file of millions of bad lines costs no
// more memory (and no longer a message) than a file of a few.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace spokepad {

// How many problems of one file are told line by line; one more line gives
// the count of the others.
inline constexpr size_t kProblemsToldPerFile = 5;

template <class Problem>
class FileProblems {
 public:
  void Add(Problem problem) {
    if (told_.size() < kProblemsToldPerFile) told_.push_back(std::move(problem));
    ++count_;
  }
  bool empty() const { return count_ == 0; }
  uint64_t count() const { return count_; }
  // The first problems, in the order they were found.
  const std::vector<Problem>& told() const { return told_; }
  // How many came after those.
  uint64_t untold() const { return count_ - told_.size(); }

 private:
  std::vector<Problem> told_;
  uint64_t count_ = 0;
};

// 1234567 as "1,234,567": a count of millions is read at a glance.
std::string GroupedCount(uint64_t count);

// "… and 1,234 more problems in this file", the line after the told ones.
std::string UntoldProblemsText(uint64_t untold);

}  // namespace spokepad
