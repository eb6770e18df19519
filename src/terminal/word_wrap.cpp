/*
 * Splits a text into words at whitespace and packs them greedily into lines of at most the given
 * width, cutting up words that are too long.
 */
#include "terminal/word_wrap.h"

#include <algorithm>
#include <sstream>

namespace spokepad {

std::vector<std::string> WrapWords(const std::string& text, int width) {
  width = std::max(width, 1);
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    while (static_cast<int>(word.size()) > width) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (word.empty()) continue;
    // The 1 counts the joining space: at width 5, "abcdefgh ij" gives "abcde", "fgh" and "ij",
    // because 3 + 1 + 2 exceeds 5.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace spokepad
