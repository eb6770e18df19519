#include "terminal/symbol_picture_encoder.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/pc_palette.h"
#include "platform/utf8.h"
#include "terminal/colour_mapping.h"
#include "terminal/cursor_position.h"

namespace spokepad {

namespace {

// What a cell looks like on the terminal at hand: a character, and the
// colour attributes it goes out with.
struct ShownCell {
  char32_t ch = U' ';
  std::string attributes;  // the parameters of one SGR sequence
  bool bold = false;       // a title's character, or a bright colour shown by bold
};

// What sending a cell's attributes does to bold: the eight-colour form and
// the monochrome reset set it themselves, the others leave it as it was.
std::optional<bool> BoldAfter(std::string_view attributes) {
  if (attributes.substr(0, 2) == "1;") return true;
  if (attributes.substr(0, 3) == "22;" || attributes == "0") return false;
  return std::nullopt;
}

std::string ExactColour(int base, uint8_t pc) {
  const Rgb& c = kPcColours[pc & 15];
  return std::to_string(base) + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" +
         std::to_string(c.b);
}

// The terminal's own sixteen (or eight) colours, numbered as SGR numbers them.
int PaletteColour(uint8_t pc, ColourDepth depth) {
  return CursesColourOfPc(pc & 15, depth);
}

std::string PaletteAttributes(uint8_t fg, uint8_t bg, ColourDepth depth) {
  const int f = PaletteColour(fg, depth);
  const int b = PaletteColour(bg, depth);
  std::string fgPart = f >= 8 ? std::to_string(90 + f - 8) : std::to_string(30 + f);
  std::string bgPart = b >= 8 ? std::to_string(100 + b - 8) : std::to_string(40 + b);
  if (depth == ColourDepth::Eight) {
    // Bright foregrounds by bold, as on the text screen.
    return std::string((fg & 8) != 0 ? "1" : "22") + ";" + fgPart + ";" + bgPart;
  }
  return fgPart + ";" + bgPart;
}

ShownCell Show(const SymbolCell& cell, SymbolColours colours) {
  ShownCell shown;
  if (colours == SymbolColours::Monochrome) {
    // Lit on the terminal's own background; characters in its own colours.
    if (cell.text != 0) {
      shown.ch = cell.text;
    } else {
      uint8_t lit = 0;
      if (cell.fg != 0) lit |= cell.mask;
      if (cell.bg != 0) lit |= static_cast<uint8_t>(~cell.mask & 15);
      shown.ch = BlockGlyphOfMask(lit);
    }
    shown.attributes = "0";
    shown.bold = cell.text != 0 && cell.bold;
    return shown;
  }
  uint8_t fg = cell.fg;
  uint8_t bg = cell.bg;
  if (cell.text != 0) {
    shown.ch = cell.text;
  } else if (cell.mask == 0 || cell.mask == 15 || fg == bg) {
    // One colour: a blank in it, so no font's block glyph matters.
    bg = cell.mask == 15 ? fg : bg;
    fg = bg;
    shown.ch = U' ';
  } else {
    shown.ch = BlockGlyphOfMask(cell.mask);
  }
  switch (colours) {
    case SymbolColours::Exact:
      shown.attributes = ExactColour(38, fg) + ";" + ExactColour(48, bg);
      break;
    case SymbolColours::Sixteen:
      shown.attributes = PaletteAttributes(fg, bg, ColourDepth::Sixteen);
      break;
    default:
      shown.attributes = PaletteAttributes(fg, bg, ColourDepth::Eight);
      break;
  }
  shown.bold = (cell.text != 0 && cell.bold) || BoldAfter(shown.attributes).value_or(false);
  return shown;
}

}  // namespace

char32_t BlockGlyphOfMask(uint8_t mask) {
  // Bits: 1 upper left, 2 upper right, 4 lower left, 8 lower right.
  static constexpr std::array<char32_t, 16> kGlyphs = {
      U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
      U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
  return kGlyphs[mask & 15];
}

std::string EncodeSymbolPicture(const SymbolPicture& picture, SymbolColours colours) {
  std::string out;
  out.reserve(static_cast<size_t>(picture.cols) * picture.rows * 4);
  // Black behind everything, also the rows past the area where the
  // terminal erases in the colour in force.
  const SymbolCell black{};
  const std::string blackAttributes = Show(black, colours).attributes;
  out += "\x1b[" + blackAttributes + "m\x1b[2J";
  std::string current = blackAttributes;
  bool bold = BoldAfter(blackAttributes).value_or(false);
  for (int row = 0; row < picture.rows; ++row) {
    out += CursorTo(row, 0);
    for (int col = 0; col < picture.cols; ++col) {
      const ShownCell shown = Show(picture.At(col, row), colours);
      if (shown.attributes != current) {
        out += "\x1b[" + shown.attributes + "m";
        current = shown.attributes;
        bold = BoldAfter(current).value_or(bold);
      }
      if (shown.bold != bold) {
        out += shown.bold ? "\x1b[1m" : "\x1b[22m";
        bold = shown.bold;
      }
      AppendUtf8(out, shown.ch);
    }
  }
  out += "\x1b[0m";
  return out;
}

}  // namespace spokepad
