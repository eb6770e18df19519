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
  // Most terminals open with 24 rows, one short: the line below says how to
  // get the 25th where the terminal did not grant the program's own request.
  const std::string howTo = "To get " + std::to_string(kScreenRows) + " rows: resize -s " +
                            std::to_string(kScreenRows) + " " + std::to_string(kScreenCols) +
                            ", or the terminal's settings.";
  for (std::string& line : WrapWords(howTo, cols > 0 ? cols : 1)) lines.push_back(std::move(line));
  if (static_cast<int>(lines.size()) > rows) lines.resize(rows > 0 ? rows : 0);
  return lines;
}

}  // namespace spokepad
