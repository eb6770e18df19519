// How a cell's two PC colours look on the terminal at hand: the PC's own
// colours sent as 24-bit colours or as the nearest entries of a 256-colour
// palette, the terminal's own 16 colours, 8 colours (bright foreground by
// bold, bright background mapped down), or a monochrome terminal (normal,
// bright and reverse).
#pragma once
#include <cstdint>
#include <utility>

namespace spokepad {

enum class ColourDepth { Direct, Palette256, Sixteen, Eight, Monochrome };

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
std::pair<int, int> ColoursOfPair(int pair, ColourDepth depth);

// The curses colour number of PC colour `pc` (0-15): its 24-bit value on a
// direct-colour terminal, its nearest palette entry with 256 colours, the
// terminal's own colour otherwise (on 8 colours the bright half maps to its
// dark partner).
int CursesColourOfPc(int pc, ColourDepth depth);

// The PC's colour `pc` (0-15) as 0xRRGGBB.
uint32_t RgbOfPc(int pc);

// The entry of the 256-colour palette (its 6x6x6 cube and grey ramp) nearest
// to PC colour `pc`.
int PaletteEntryOfPc(int pc);

// The depth to use, from what the terminal offers after curses started its
// colours (`colours` and `pairs` as curses counts them, 0 colours without
// colour) and whether the user keeps the terminal's own colours.
ColourDepth DepthOfColours(int colours, int pairs, bool terminalColoursWanted);

}  // namespace spokepad
