#include "linux/terminal_colours.h"

#include <array>

namespace spokepad {
namespace {

// PC colours run black, blue, green, cyan, red, magenta, brown, grey; the
// terminal's run black, red, green, yellow, blue, magenta, cyan, white.
constexpr std::array<short, 8> kCursesOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// Brightness of the 16 PC colours as the colour adapter showed them (the
// CGA's RGB values weighted for the eye), to decide on a monochrome terminal
// whether the text is lighter than its background.
constexpr std::array<int, 16> kLuma = {0,      19380,  99790,  119170, 50830,  70210,
                                       100725, 170000, 85000,  104380, 184790, 204170,
                                       135830, 155210, 235620, 255000};

int ColoursOf(ColourDepth depth) {
  return depth == ColourDepth::Sixteen ? 16 : 8;
}

// Pairs cover every foreground and background that differ.
int PairOf(int fg, int bg, int colours) {
  return 1 + fg * (colours - 1) + (bg < fg ? bg : bg - 1);
}

}  // namespace

short CursesColourOfPc(int pc, ColourDepth depth) {
  short base = kCursesOfPc[pc & 7];
  if (depth == ColourDepth::Sixteen && (pc & 8)) return static_cast<short>(base + 8);
  return base;
}

int PairsNeeded(ColourDepth depth) {
  if (depth == ColourDepth::Monochrome) return 0;
  int colours = ColoursOf(depth);
  return colours * (colours - 1);
}

std::pair<short, short> ColoursOfPair(int pair, ColourDepth depth) {
  int colours = ColoursOf(depth);
  int k = pair - 1;
  int fg = k / (colours - 1);
  int rest = k % (colours - 1);
  int bg = rest < fg ? rest : rest + 1;
  return {CursesColourOfPc(fg, depth), CursesColourOfPc(bg, depth)};
}

TerminalLook LookOfColours(uint8_t fg, uint8_t bg, ColourDepth depth) {
  fg &= 15;
  bg &= 15;
  TerminalLook look;
  if (depth == ColourDepth::Monochrome) {
    if (fg == bg) {
      look.blank = true;
      look.reverse = kLuma[bg] * 2 > kLuma[15];
      return look;
    }
    look.reverse = kLuma[bg] > kLuma[fg];
    look.bold = !look.reverse && fg >= 8;
    return look;
  }
  int colours = ColoursOf(depth);
  int shownFg = fg;
  int shownBg = bg;
  if (depth == ColourDepth::Eight) {
    look.bold = (fg & 8) != 0;
    shownFg = fg & 7;
    shownBg = bg & 7;
  }
  if (shownFg == shownBg) {
    // Only the background shows; any other foreground gives the same cell.
    look.blank = true;
    look.bold = false;
    shownFg = shownBg == 0 ? 7 : 0;
  }
  look.pair = PairOf(shownFg, shownBg, colours);
  return look;
}

}  // namespace spokepad
