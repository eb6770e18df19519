/*
 * Lets a wait for a key pass on the clock alone, giving no event.
 */
#include "platform/silent_devices.h"

#include <stdexcept>

namespace spokepad {

std::optional<InputEvent> UnshownConsole::Poll(int timeoutMs) {
  if (timeoutMs < 0) throw std::logic_error("waited for a key without a terminal");
  clock_.SleepMs(timeoutMs);
  return std::nullopt;
}

}  // namespace spokepad
