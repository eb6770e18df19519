// Kitty's graphics protocol with the pixels compressed: sent as libchafa
// sends it (raw, uncompressed) a full-window picture costs megabytes, this
// way some kilobytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spokepad {

// An image of width x height pixels, each a PC colour number 0-15, shown
// over cols x rows cells from the cursor on. Quiet (no replies that would
// arrive as keys), and the cursor stays where it is, so nothing can scroll.
std::string EncodeKitty(const std::vector<uint8_t>& colours, int width, int height, int cols,
                        int rows);

}  // namespace spokepad
