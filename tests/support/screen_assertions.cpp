/*
 * Compares cells with what a test expects and explains a mismatch in the failure message. CellsAre
 * checks the text first and adds a dump of the screen when it differs; colours are checked only
 * once the text is right, and the first wrong cell is reported.
 */
#include "support/screen_assertions.h"

namespace spokepad::test {

::testing::AssertionResult CellsAre(const CellScreen& screen, int col, int row,
                                    std::string_view text, int fg, int bg) {
  // The last column is included: three characters at column 10 cover 10 to 12.
  std::string actual = screen.RowText(row, col, col + static_cast<int>(text.size()) - 1);
  if (actual != text) {
    return ::testing::AssertionFailure() << "at column " << col << ", row " << row << " expected \""
                                         << text << "\" but found \"" << actual << "\"\n"
                                         << ScreenDump(screen);
  }
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const Cell& cell = screen.At(col + i, row);
    // A negative colour means that any will do, so fg and bg can be checked separately.
    if ((fg >= 0 && cell.fg != fg) || (bg >= 0 && cell.bg != bg)) {
      return ::testing::AssertionFailure()
             << "at column " << col + i << ", row " << row << " expected colours " << fg << " on "
             << bg << " but found " << int(cell.fg) << " on " << int(cell.bg);
    }
  }
  return ::testing::AssertionSuccess();
}

std::string TrimmedRow(const CellScreen& screen, int row) {
  std::string text = screen.RowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ScreenDump(const CellScreen& screen) {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    dump += label;
    dump += screen.RowText(row);
    dump += "|\n";
  }
  return dump;
}

}  // namespace spokepad::test
