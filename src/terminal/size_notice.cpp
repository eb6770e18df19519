/*
 * Builds the notice from the required and present sizes, wraps it and drops the lines past the
 * last row.
 */
#include "terminal/size_notice.h"

#include "platform/cell_screen.h"
#include "terminal/word_wrap.h"

namespace spokepad {

std::vector<std::string> SizeNoticeLines(int cols, int rows) {
  const std::string text = "Please make this terminal at least " + std::to_string(kScreenCols) +
                           " columns wide and " + std::to_string(kScreenRows) +
                           " rows high. It is now " + std::to_string(cols) + " x " +
                           std::to_string(rows) + ".";
  std::vector<std::string> lines = WrapWords(text, cols > 0 ? cols : 1);
  // Zero or negative rows leave no lines; a negative count would otherwise turn into a huge size.
  if (static_cast<int>(lines.size()) > rows) lines.resize(rows > 0 ? rows : 0);
  return lines;
}

}  // namespace spokepad
