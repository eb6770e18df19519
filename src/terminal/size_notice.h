// What a terminal too small for the 80x25 screen shows instead: a request for
// a larger one, with the size it has now, and how to get one.
#pragma once
#include <string>
#include <vector>

namespace spokepad {

// The notice for a terminal of cols x rows, as the lines that fit it: wrapped
// to its width, and cut after its last row. The request and the size come
// first, then on a line of its own how to get 25 rows.
std::vector<std::string> SizeNoticeLines(int cols, int rows);

}  // namespace spokepad
