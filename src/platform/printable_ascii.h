// Whether a text is printable ASCII alone (space through tilde): such a line
// of a report is its own UTF-8 and is copied as it stands.
#pragma once
#include <string_view>

namespace spokepad {

bool IsPrintableAscii(std::string_view text);

}  // namespace spokepad
