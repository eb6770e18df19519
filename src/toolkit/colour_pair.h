// A foreground and a background colour, both named PC colours: the toolkit's
// colour argument, so the two cannot trade places unnoticed.
#pragma once
#include "platform/cell_screen.h"
#include "platform/pc_colour_names.h"

namespace spokepad {

struct ColourPair {
  pc_colour::PcColour fg = pc_colour::kLightGray;
  pc_colour::PcColour bg = pc_colour::kBlack;
  bool operator==(const ColourPair&) const = default;
};

// The colours a cell is drawn in.
inline ColourPair ColoursOf(const Cell& cell) {
  return {pc_colour::PcColourOf(cell.fg), pc_colour::PcColourOf(cell.bg)};
}

}  // namespace spokepad
