// The sequence that puts the cursor on a cell, where the encoders start a
// picture or a row of one.
#pragma once
#include <string>

namespace spokepad {

// Row and column from 0.
inline std::string CursorTo(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

}  // namespace spokepad
