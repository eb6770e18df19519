// One-off converter: turns an 8x8 PSF1 console font into the committed table
// src/graphics/fonts/bitmap_font_8x8.cpp (printable ASCII only).
//
//   zcat Lat15-VGA8.psf.gz > font.psf
//   psf_font_to_cpp font.psf "origin text" > src/graphics/fonts/bitmap_font_8x8.cpp
//
// PSF1: two magic bytes 36 04, a mode byte, the glyph height in bytes; then
// the glyphs, one byte a row, the leftmost pixel in the top bit.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: psf_font_to_cpp FONT.psf ORIGIN\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04 || bytes[3] != 8) {
    std::cerr << "psf_font_to_cpp: not an 8-row PSF1 font\n";
    return 1;
  }
  if (bytes.size() < 4 + 8 * 127) {
    std::cerr << "psf_font_to_cpp: font too short\n";
    return 1;
  }
  std::cout << "// The 8x8 bitmap font, printable ASCII (32-126), one byte a row, leftmost\n"
               "// pixel in the top bit. Converted once by tools/psf_font_to_cpp from\n// "
            << argv[2]
            << ".\n\n#include \"graphics/fonts/bitmap_font_8x8.h\"\n\nnamespace spokepad {\n\n"
               "namespace {\n\nconstexpr uint8_t kGlyphs[kBitmapGlyphCount][8] = {\n";
  for (int c = 32; c <= 126; ++c) {
    std::cout << "    {";
    for (int row = 0; row < 8; ++row) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "0x%02x", bytes[4 + 8 * c + row]);
      std::cout << buf << (row < 7 ? ", " : "");
    }
    std::cout << "},  // " << c;
    if (c == ' ') {
      std::cout << " space";
    } else if (c != '\\') {
      std::cout << " " << static_cast<char>(c);
    }
    std::cout << "\n";
  }
  std::cout
      << "};\n\n}  // namespace\n\nuint8_t BitmapGlyphRow(unsigned char c, int row) {\n"
         "  if (c < kFirstBitmapChar || c > kLastBitmapChar || row < 0 || row > 7) return 0;\n"
         "  return kGlyphs[c - kFirstBitmapChar][row];\n}\n\n"
         "bool HasBitmapGlyph(unsigned char c) {\n"
         "  return c >= kFirstBitmapChar && c <= kLastBitmapChar;\n}\n\n"
         "}  // namespace spokepad\n";
  return 0;
}
