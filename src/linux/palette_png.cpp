/*
 * Builds a palette PNG in memory, packing two pixels into each byte and feeding zlib one row at a
 * time. EncodePalettePng checks the size, then appends the signature and the chunks in the order
 * PNG demands: header, palette, image data, end. Deflated makes the image data as one zlib stream,
 * and AppendChunk frames each piece with its length and checksum.
 */
#include "linux/palette_png.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

#include "platform/pc_palette.h"
#include "platform/runtime_error.h"

namespace spokepad {

namespace {

constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kFilterUp = 2;
constexpr int kBitsPerPixel = 4;
constexpr int kPaletteType = 3;

void AppendBigEndian(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// The checksum covers the type and the data but not the length, so start is taken after the length
// has been appended.
void AppendChunk(std::string& out, const char* type, const std::string& data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  AppendBigEndian(out,
                  static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

// The image data: each row a filter byte and the row's pixels two to a byte.
std::string Deflated(const std::vector<uint8_t>& colours, int width, int height) {
  // Rounds up, so an odd width keeps its last pixel: 5 pixels take 3 bytes, and the filter byte
  // makes the row 4.
  const size_t rowBytes = (static_cast<size_t>(width) + 1) / 2;
  std::vector<uint8_t> row(rowBytes + 1);
  // Under the Up filter each byte is a difference from the byte above, so zeros repeat the
  // previous row whatever it held.
  std::vector<uint8_t> same(rowBytes + 1, 0);
  same[0] = kFilterUp;
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
    throw DeviceFailure(rte::kDeviceWriteFault, "the picture display",
                        "zlib could not start compressing a picture");
  // deflateBound gives the worst-case size for the whole image, so the loop never has to stop and
  // drain or enlarge the output.
  std::string out(deflateBound(&z, static_cast<uLong>((rowBytes + 1) * height)), '\0');
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  for (int y = 0; y < height; ++y) {
    const uint8_t* pixels = colours.data() + static_cast<size_t>(y) * width;
    // The first row has no row above to compare with, and the y > 0 test keeps the pointer from
    // stepping before the start of the data.
    const bool repeats =
        y > 0 && std::memcmp(pixels, pixels - width, static_cast<size_t>(width)) == 0;
    std::vector<uint8_t>& sent = repeats ? same : row;
    if (!repeats) {
      row[0] = kFilterNone;
      for (size_t i = 0; i < rowBytes; ++i) {
        // The left pixel goes in the high four bits: colours 1 and 15 give 0x1F. With an odd width
        // the last low half is padded with 0.
        const uint8_t left = pixels[2 * i] & 15;
        const uint8_t right = 2 * i + 1 < static_cast<size_t>(width) ? pixels[2 * i + 1] & 15 : 0;
        row[i + 1] = static_cast<uint8_t>(left << 4 | right);
      }
    }
    z.next_in = sent.data();
    z.avail_in = static_cast<uInt>(sent.size());
    // Z_FINISH goes with the last row only, as it closes the stream.
    if (deflate(&z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR) {
      deflateEnd(&z);
      throw DeviceFailure(rte::kDeviceWriteFault, "the picture display",
                          "zlib could not compress a picture");
    }
  }
  if (height == 0) deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::string EncodePalettePng(const std::vector<uint8_t>& colours, int width, int height) {
  if (width <= 0 || height <= 0 || colours.size() != static_cast<size_t>(width) * height)
    throw std::invalid_argument("a PNG needs one colour for each of its pixels");
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(width));
  AppendBigEndian(header, static_cast<uint32_t>(height));
  header += static_cast<char>(kBitsPerPixel);
  header += static_cast<char>(kPaletteType);
  header += std::string(3, '\0');  // deflate, adaptive filters, no interlace
  AppendChunk(png, "IHDR", header);
  std::string palette;
  for (const Rgb& c : kPcColours) {
    palette += static_cast<char>(c.r);
    palette += static_cast<char>(c.g);
    palette += static_cast<char>(c.b);
  }
  AppendChunk(png, "PLTE", palette);
  AppendChunk(png, "IDAT", Deflated(colours, width, height));
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace spokepad
