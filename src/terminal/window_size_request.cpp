/*
 * Decides by the start of TERM whether a terminal may be asked to resize, so "xterm-256color"
 * passes, and writes the request, rows before columns.
 */
#include "terminal/window_size_request.h"

#include <string_view>

namespace spokepad {

bool TakesWindowSizeRequests(const char* term, bool underMultiplexer) {
  if (underMultiplexer || term == nullptr) return false;
  const std::string_view name = term;
  return name.starts_with("xterm") || name.starts_with("kitty") || name.starts_with("vte");
}

std::string WindowSizeRequest(int rows, int cols) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

}  // namespace spokepad
