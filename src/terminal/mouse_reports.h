// The sequences that turn the terminal's mouse reports on and off.
#pragma once

namespace spokepad {

// Presses and releases, reported in the SGR form (no limit on the column)
// where the terminal has it and the X10 form otherwise.
inline constexpr const char* kMouseReportsOn = "\033[?1000h\033[?1006h";
// Mouse reports stop with these (press, drag, any-motion, extended modes).
inline constexpr const char* kMouseReportsOff = "\033[?1000l\033[?1002l\033[?1003l\033[?1006l";

}  // namespace spokepad
