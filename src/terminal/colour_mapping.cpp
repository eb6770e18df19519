#include "terminal/colour_mapping.h"

#include <array>
#include <cstddef>

namespace spokepad {
namespace {

// PC colours run black, blue, green, cyan, red, magenta, brown, grey; the
// terminal's run black, red, green, yellow, blue, magenta, cyan, white.
constexpr std::array<short, 8> kCursesOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// The colour adapter's sixteen colours.
constexpr std::array<uint32_t, 16> kRgbOfPc = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Brightness of the 16 PC colours as the colour adapter showed them (the
// CGA's RGB values weighted for the eye), to decide on a monochrome terminal
// whether the text is lighter than its background.
constexpr std::array<int, 16> kLuma = {0,      19380,  99790,  119170, 50830,  70210,
                                       100725, 170000, 85000,  104380, 184790, 204170,
                                       135830, 155210, 235620, 255000};

// A direct-colour terminal entry takes the values below 8 as the terminal's
// own first eight colours, so true black (0) cannot be asked for as a value:
// it would be the theme's colour 0, which many themes make grey or blue, and
// the text screens would then differ from the chart pictures, which send
// black as 0,0,0. The first value the entry sends as a colour, 0,0,8, stands
// in for it: no eye tells it from black.
constexpr int kFirstDirectValue = 8;
constexpr int kDirectColours = 1 << 24;
// The 256-colour palette: a 6x6x6 cube from entry 16, then 24 greys.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int ColoursOf(ColourDepth depth) {
  return depth == ColourDepth::Eight ? 8 : 16;
}

// Pairs cover every foreground and background that differ.
int PairOf(int fg, int bg, int colours) {
  return 1 + fg * (colours - 1) + (bg < fg ? bg : bg - 1);
}

int Distance(uint32_t a, int r, int g, int b) {
  const int dr = static_cast<int>((a >> 16) & 0xff) - r;
  const int dg = static_cast<int>((a >> 8) & 0xff) - g;
  const int db = static_cast<int>(a & 0xff) - b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

uint32_t RgbOfPc(int pc) {
  return kRgbOfPc[static_cast<size_t>(pc & 15)];
}

int PaletteEntryOfPc(int pc) {
  const uint32_t rgb = RgbOfPc(pc);
  int best = 16;
  int bestDistance = 1 << 30;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        int d = Distance(rgb, kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]);
        if (d < bestDistance) {
          bestDistance = d;
          best = 16 + 36 * r + 6 * g + b;
        }
      }
    }
  }
  for (int i = 0; i < 24; ++i) {
    const int level = 8 + 10 * i;
    int d = Distance(rgb, level, level, level);
    if (d < bestDistance) {
      bestDistance = d;
      best = 232 + i;
    }
  }
  return best;
}

int CursesColourOfPc(int pc, ColourDepth depth) {
  pc &= 15;
  switch (depth) {
    case ColourDepth::Direct: {
      const int rgb = static_cast<int>(RgbOfPc(pc));
      return rgb < kFirstDirectValue ? kFirstDirectValue : rgb;
    }
    case ColourDepth::Palette256:
      return PaletteEntryOfPc(pc);
    case ColourDepth::Sixteen:
      return kCursesOfPc[pc & 7] + (pc & 8);
    default:
      return kCursesOfPc[pc & 7];
  }
}

int PairsNeeded(ColourDepth depth) {
  if (depth == ColourDepth::Monochrome) return 0;
  int colours = ColoursOf(depth);
  return colours * (colours - 1);
}

std::pair<int, int> ColoursOfPair(int pair, ColourDepth depth) {
  int colours = ColoursOf(depth);
  int k = pair - 1;
  int fg = k / (colours - 1);
  int rest = k % (colours - 1);
  int bg = rest < fg ? rest : rest + 1;
  return {CursesColourOfPc(fg, depth), CursesColourOfPc(bg, depth)};
}

ColourDepth DepthOfColours(int colours, int pairs, bool terminalColoursWanted) {
  const bool pairsFor16 = pairs > PairsNeeded(ColourDepth::Sixteen);
  if (colours >= kDirectColours && pairsFor16) {
    // Such an entry has only eight colours of the terminal's own.
    return terminalColoursWanted ? ColourDepth::Eight : ColourDepth::Direct;
  }
  if (colours >= 256 && pairsFor16 && !terminalColoursWanted) return ColourDepth::Palette256;
  if (colours >= 16 && pairsFor16) return ColourDepth::Sixteen;
  if (colours >= 8 && pairs > PairsNeeded(ColourDepth::Eight)) return ColourDepth::Eight;
  return ColourDepth::Monochrome;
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
