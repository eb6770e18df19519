// How a cell's two PC colours look on the terminal at hand: 16 colours, 8
// colours (bright foreground by bold, bright background mapped down), or a
// monochrome terminal (normal, bright and reverse).
#pragma once
#include <cstdint>
#include <utility>

namespace spokepad {

enum class ColourDepth { Sixteen, Eight, Monochrome };

struct TerminalLook {
  int pair = 0;  // curses colour pair; 0 on a monochrome terminal
  bool bold = false;
  bool reverse = false;
  // Foreground and background are the same: no character can be seen, and a
  // space in that background looks the same (and spares a colour pair).
  bool blank = false;
  bool operator==(const TerminalLook&) const = default;
};

TerminalLook LookOfColours(uint8_t fg, uint8_t bg, ColourDepth depth);

// Colour pairs 1..PairsNeeded(depth) are used.
int PairsNeeded(ColourDepth depth);

// The curses colour numbers (foreground, background) of a pair.
std::pair<short, short> ColoursOfPair(int pair, ColourDepth depth);

// The curses colour number of PC colour `pc` (0-15; on 8 colours the bright
// half maps to its dark partner).
short CursesColourOfPc(int pc, ColourDepth depth);

}  // namespace spokepad
