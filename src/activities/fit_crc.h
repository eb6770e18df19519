// The FIT CRC-16 (the reflected polynomial 0xA001, from 0), which every FIT
// file ends with and its 14-byte header holds.
#pragma once
#include <cstdint>
#include <string_view>

namespace spokepad {

// The CRC of bytes, continuing from `crc`: eight bytes at a step through
// eight tables ("slicing by 8"), since every byte of every file imported
// passes through it.
uint16_t FitCrc(std::string_view bytes, uint16_t crc = 0);

// The same a nibble at a time, as the FIT protocol publishes it: the plain
// form the fast one is checked against.
uint16_t FitCrcByNibbles(std::string_view bytes, uint16_t crc = 0);

}  // namespace spokepad
