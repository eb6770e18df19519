// A PNG of the PC's colours made for speed: four bits a pixel against a
// palette of the sixteen colours, each row that repeats the row above sent
// as "same as above" (the Up filter over a row of zeros), and zlib's
// run-length strategy at its fastest level, which is all an enlarged chart
// (each pixel a block, each row several times) needs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spokepad {

// `colours` holds width x height PC colour numbers, row by row.
std::string EncodePalettePng(const std::vector<uint8_t>& colours, int width, int height);

}  // namespace spokepad
