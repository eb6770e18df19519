#include "linux/curses_colours.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include <cstdlib>

#include "linux/terminal_description.h"
#include "terminal/colour_pair_setup.h"

namespace spokepad {
namespace {

ColourDepth DepthOfTerminal() {
  if (!has_colors()) return ColourDepth::Monochrome;
  if (start_color() == ERR) return ColourDepth::Monochrome;
  return DepthOfColours(COLORS, COLOR_PAIRS, TerminalColoursWanted());
}

// Whether the terminal takes 24-bit colours: it says so, or it is one of the
// many driven with 256 colours that take them too (GNU screen before version 5
// being the one that does not).
bool TerminalTakesDirectColour(int colours) {
  if (ColourTermSaysDirect()) return true;
  if (tigetflag(const_cast<char*>("RGB")) > 0 || tigetflag(const_cast<char*>("Tc")) > 0) {
    return true;
  }
  const bool underScreen = std::getenv("STY") != nullptr && std::getenv("TMUX") == nullptr;
  return colours >= 256 && !underScreen;
}

}  // namespace

TextColours SetUpTextColours() {
  TextColours colours;
  colours.depth = SetUpColourPairs(DepthOfTerminal(), [](int pair, int fg, int bg) {
    return init_extended_pair(pair, fg, bg) != ERR;
  });
  colours.takesDirectColour =
      colours.depth != ColourDepth::Monochrome && TerminalTakesDirectColour(COLORS);
  return colours;
}

}  // namespace spokepad
