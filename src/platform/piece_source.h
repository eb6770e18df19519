// A file read in pieces, for the readers that never hold a whole file: each
// call puts the next piece into `piece` and is false at the end.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace spokepad {

using PieceSource = std::function<bool(std::string& piece)>;

// The pieces of a text already in memory (the tests', the fuzz targets'),
// copied out a bounded piece at a time as a file's would be read.
PieceSource PiecesOf(std::string_view bytes);

}  // namespace spokepad
