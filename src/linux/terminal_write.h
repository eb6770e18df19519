// Sending bytes to the terminal outside curses (pictures, mode changes,
// titles).
#pragma once
#include <string_view>

namespace spokepad {

// Writes all of `bytes` to the terminal on `fd`. Output another program made
// non-blocking takes only part, or nothing, while the terminal is busy: the
// rest waits until there is room (poll for POLLOUT) instead of trying again
// at once. False when the terminal is gone.
bool WriteToTerminal(int fd, std::string_view bytes);

}  // namespace spokepad
