/*
 * A poll with a timeout finds nothing at once; an endless wait is a logic error.
 */
#include "cli/detached_devices.h"

#include <stdexcept>

namespace spokepad {

std::optional<InputEvent> DetachedConsole::Poll(int timeoutMs) {
  if (timeoutMs >= 0) return std::nullopt;
  throw std::logic_error("waited for a key without a terminal");
}

}  // namespace spokepad
