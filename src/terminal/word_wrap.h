// Breaking a text into lines of a width, for messages the terminal shows
// outside the 80x25 screen.
#pragma once
#include <string>
#include <vector>

namespace spokepad {

// Lines of at most `width` (at least 1) characters, broken at spaces; a
// word longer than a line is cut into lines of its own. Runs of spaces count
// as one, and no line starts or ends with one.
std::vector<std::string> WrapWords(const std::string& text, int width);

}  // namespace spokepad
