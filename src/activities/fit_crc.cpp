/*
 * Computes one CRC-16 in two ways: FitCrc through tables built at compile time, FitCrcByNibbles
 * through a fixed table of sixteen. Neither keeps state beyond the value passed in, so a run of
 * bytes may be split over calls by feeding each result into the next.
 */
#include "activities/fit_crc.h"

#include <array>

namespace spokepad {

namespace {

using CrcTables = std::array<std::array<uint16_t, 256>, 8>;

// tables[0][b]: the CRC of the byte b from 0; tables[k][b]: the same byte
// followed by k zero bytes, so that eight bytes are folded in one step.
constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    auto crc = static_cast<uint16_t>(byte);
    for (int bit = 0; bit < 8; ++bit) {
      // The lowest bit leaves first: 0x80 shifts down to 1 in seven rounds, and the eighth gives
      // 0xA001.
      crc = static_cast<uint16_t>((crc & 1U) != 0 ? (crc >> 1) ^ 0xA001U : crc >> 1);
    }
    tables[0][byte] = crc;
  }
  for (size_t k = 1; k < 8; ++k) {
    for (size_t byte = 0; byte < 256; ++byte) {
      const uint16_t before = tables[k - 1][byte];
      // A zero byte adds nothing to the index, so each table follows from the one before.
      tables[k][byte] = static_cast<uint16_t>((before >> 8) ^ tables[0][before & 0xFFU]);
    }
  }
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

}  // namespace

uint16_t FitCrc(std::string_view bytes, uint16_t crc) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t left = bytes.size();
  const auto& t = kCrcTables;
  while (left >= 8) {
    // The 16-bit CRC overlaps only the first two bytes. Seven bytes follow p[0], hence table 7;
    // none follow p[7], hence table 0.
    const auto low = static_cast<uint8_t>(p[0] ^ (crc & 0xFFU));
    const auto high = static_cast<uint8_t>(p[1] ^ (crc >> 8));
    crc = static_cast<uint16_t>(t[7][low] ^ t[6][high] ^ t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^
                                t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]]);
    p += 8;
    left -= 8;
  }
  for (; left > 0; --left, ++p) {
    crc = static_cast<uint16_t>((crc >> 8) ^ t[0][(crc ^ *p) & 0xFFU]);
  }
  return crc;
}

uint16_t FitCrcByNibbles(std::string_view bytes, uint16_t crc) {
  static constexpr uint16_t kTable[16] = {0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00,
                                          0x2800, 0xE401, 0xA001, 0x6C00, 0x7800, 0xB401,
                                          0x5000, 0x9C01, 0x8801, 0x4400};
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    // Low nibble before high, matching the reflected bit order.
    uint16_t tmp = kTable[crc & 0xF];
    crc = static_cast<uint16_t>((crc >> 4) & 0x0FFF);
    crc = static_cast<uint16_t>(crc ^ tmp ^ kTable[byte & 0xF]);
    tmp = kTable[crc & 0xF];
    crc = static_cast<uint16_t>((crc >> 4) & 0x0FFF);
    crc = static_cast<uint16_t>(crc ^ tmp ^ kTable[(byte >> 4) & 0xF]);
  }
  return crc;
}

}  // namespace spokepad
