// A FIT file built byte by byte, for what the SDK's encoder does not write
// (the big-endian byte order, compressed timestamps, developer fields) and
// for files made to be hostile.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "activities/fit_decoder.h"

namespace spokepad::test {

class FitBytes {
 public:
  void U8(int value) { records_.push_back(static_cast<char>(value)); }
  void U16(unsigned value, bool big) { Unsigned(value, 2, big); }
  void U32(uint32_t value, bool big) { Unsigned(value, 4, big); }
  void Unsigned(uint64_t value, int width, bool big) {
    for (int i = 0; i < width; ++i) {
      const int shift = big ? 8 * (width - 1 - i) : 8 * i;
      U8(static_cast<int>((value >> shift) & 0xFF));
    }
  }
  // A definition: fields as (number, size, base type).
  void Define(int local, int global, bool big, std::initializer_list<std::array<int, 3>> fields,
              int developerBytes = 0) {
    U8(0x40 | (developerBytes ? 0x20 : 0) | local);
    U8(0);
    U8(big ? 1 : 0);
    U16(static_cast<unsigned>(global), big);
    U8(static_cast<int>(fields.size()));
    for (const auto& field : fields) {
      for (int byte : field) U8(byte);
    }
    if (developerBytes) {
      U8(1);
      U8(0);
      U8(developerBytes);
      U8(0);
    }
  }
  std::string File() const {
    std::string header;
    header.push_back(14);
    header.push_back(0x20);
    header += std::string("\x08\x08", 2);
    for (int i = 0; i < 4; ++i)
      header.push_back(static_cast<char>((records_.size() >> (8 * i)) & 0xFF));
    header += ".FIT";
    const uint16_t headerCrc = FitCrc(header);
    header.push_back(static_cast<char>(headerCrc & 0xFF));
    header.push_back(static_cast<char>(headerCrc >> 8));
    std::string file = header + records_;
    const uint16_t crc = FitCrc(file);
    file.push_back(static_cast<char>(crc & 0xFF));
    file.push_back(static_cast<char>(crc >> 8));
    return file;
  }

 private:
  std::string records_;
};

}  // namespace spokepad::test
